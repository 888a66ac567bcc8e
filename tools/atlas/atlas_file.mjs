// The atlas file's packed form, made from the lines of the atlas (make_atlas.mjs describes them):
// a gzip file of several members, so that gunzip still gives every line, in which a look-up
// reads the first member and the one or few others that hold the name.
//   member 1: the F, C, R and Z lines, then one index line per further member:
//     I  key  bytes  place   the member's first key, its size in bytes, and the number of its
//                            first place (the places of the file numbered from 1 in order)
//   members 2 ...: the P and A lines, in order of key (compared byte by byte in UTF-8); for one
//     key its P lines in the order given (falling population), then its A lines by place number.
//     A key never runs over two members. Place n is the nth P line of the packed file, and the
//     A lines name places by that number.
// The key of a P line is its key field, or where that is empty the name folded as the reader
// folds a typed name: blanks at either end and trailing dots dropped, ASCII letters in lower
// case, other characters by the F lines.
import { gzipSync } from 'node:zlib';

const LINES_PER_MEMBER = 512;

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
  const others = [];
  const folded = new Map();
  for (const line of lines) {
    if (line === '') continue;
    const f = line.split('\t');
    if (f[0] === 'P') places.push(line);
    else if (f[0] === 'A') others.push(f);
    else if (f[0] !== 'I') head.push(line);
    if (f[0] === 'F') folded.set(f[1], f[2]);
  }
  const keyOf = (text) => Buffer.from(text, 'utf8');
  const keyed = places.map((line, order) => {
    const f = line.split('\t');
    return { line, order, key: keyOf(f[2] !== '' ? f[2] : foldAsTheReader(f[1], folded)) };
  });
  keyed.sort((a, b) => Buffer.compare(a.key, b.key) || a.order - b.order);
  // The places numbered again in their packed order.
  const renumbered = new Array(keyed.length);
  keyed.forEach((p, at) => { renumbered[p.order] = at + 1; });
  const otherKeyed = others.map((f) => {
    const number = renumbered[Number(f[2]) - 1];
    return { line: `A\t${f[1]}\t${number}`, number, key: keyOf(f[1]) };
  });
  otherKeyed.sort((a, b) => Buffer.compare(a.key, b.key) || a.number - b.number);

  // Both lists merged by key, a key's places before its other names.
  const all = [];
  for (let p = 0, o = 0; p < keyed.length || o < otherKeyed.length;) {
    const takePlace = o === otherKeyed.length ||
      (p < keyed.length && Buffer.compare(keyed[p].key, otherKeyed[o].key) <= 0);
    if (takePlace) all.push({ ...keyed[p++], place: true });
    else all.push({ ...otherKeyed[o++], place: false });
  }
  const members = [];
  const index = [];
  let placesBefore = 0;
  for (let start = 0; start < all.length;) {
    let end = Math.min(start + LINES_PER_MEMBER, all.length);
    while (end < all.length && Buffer.compare(all[end].key, all[end - 1].key) === 0) ++end;
    const run = all.slice(start, end);
    const text = run.map((l) => l.line).join('\n') + '\n';
    const member = gzipSync(Buffer.from(text, 'utf8'), { level: 9 });
    index.push(`I\t${all[start].key.toString('utf8')}\t${member.length}\t${placesBefore + 1}`);
    placesBefore += run.filter((l) => l.place).length;
    members.push(member);
    start = end;
  }
  const first = gzipSync(Buffer.from([...head, ...index].join('\n') + '\n', 'utf8'), { level: 9 });
  return { bytes: Buffer.concat([first, ...members]), places: keyed.length, others: otherKeyed.length,
    members: members.length };
}
