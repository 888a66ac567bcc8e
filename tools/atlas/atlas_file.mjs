// The atlas file's packed form, made from the lines of the atlas (make_atlas.mjs describes them):
// a gzip file of several members, so that gunzip still gives every line, in which a look-up
// reads only the first member and one other.
//   member 1: the F, C, R and Z lines, then one index line per further member:
//     I  key  bytes     the first place's key of the member, the member's size in bytes
//   members 2 ...: the P lines, in order of key (compared byte by byte in UTF-8) and, for one
//     key, in the order given (falling population); a key never runs over two members.
// The key of a P line is its key field, or where that is empty the name folded as the reader
// folds a typed name: blanks at either end and trailing dots dropped, ASCII letters in lower
// case, other characters by the F lines.
import { gzipSync } from 'node:zlib';

const PLACES_PER_MEMBER = 256;

function foldAsTheReader(text, folded) {
  const trimmed = text.replace(/^ +/, '').replace(/[ .]+$/, '');
  let out = '';
  for (const ch of trimmed) {
    if (ch.codePointAt(0) < 128) out += ch >= 'A' && ch <= 'Z' ? ch.toLowerCase() : ch;
    else out += folded.get(ch) ?? ch;
  }
  return out;
}

export function packAtlas(lines) {
  const head = [];
  const places = [];
  const folded = new Map();
  for (const line of lines) {
    if (line === '') continue;
    const f = line.split('\t');
    if (f[0] === 'P') places.push(line);
    else if (f[0] !== 'I') head.push(line);
    if (f[0] === 'F') folded.set(f[1], f[2]);
  }
  const keyed = places.map((line, order) => {
    const f = line.split('\t');
    return { line, order, key: Buffer.from(f[2] !== '' ? f[2] : foldAsTheReader(f[1], folded), 'utf8') };
  });
  keyed.sort((a, b) => Buffer.compare(a.key, b.key) || a.order - b.order);
  const members = [];
  const index = [];
  for (let start = 0; start < keyed.length;) {
    let end = Math.min(start + PLACES_PER_MEMBER, keyed.length);
    while (end < keyed.length && Buffer.compare(keyed[end].key, keyed[end - 1].key) === 0) ++end;
    const text = keyed.slice(start, end).map((p) => p.line).join('\n') + '\n';
    const member = gzipSync(Buffer.from(text, 'utf8'), { level: 9 });
    index.push(`I\t${keyed[start].key.toString('utf8')}\t${member.length}`);
    members.push(member);
    start = end;
  }
  const first = gzipSync(Buffer.from([...head, ...index].join('\n') + '\n', 'utf8'), { level: 9 });
  return { bytes: Buffer.concat([first, ...members]), places: keyed.length, members: members.length };
}
