// Packs an atlas again (see atlas_file.mjs): reads a gzip-compressed atlas, packed or not, and
// writes its packed form. Needs Node.js alone, none of the packages of make_atlas.mjs.
// usage: node pack_atlas.mjs IN.GZ OUT.GZ
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';
import { packAtlas } from './atlas_file.mjs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node pack_atlas.mjs IN.GZ OUT.GZ');
  process.exit(2);
}
const lines = gunzipSync(readFileSync(input)).toString('utf8').split('\n');
const packed = packAtlas(lines);
writeFileSync(output, packed.bytes);
console.log(`${output}: ${packed.places} places and ${packed.others} other names in ${packed.members} members`);
