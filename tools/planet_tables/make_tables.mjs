// Writes JUPITER.EPH .. PLUTO.EPH into the folder given (default ../../data/planets).
// Record k (12 bytes) holds longitude, latitude (degrees) and radius vector (AU), each a 4-byte
// real, at 0h TT of JD 2378400.5 + (k - 1) x step.
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { PLANETS, FIRST_JULIAN_DAY, recordCount, heliocentricOfDate, real4Bytes } from './common.mjs';

const folder = process.argv[2] ?? '../../data/planets';
mkdirSync(folder, { recursive: true });
for (const planet of PLANETS) {
  const count = recordCount(planet.step);
  const records = [];
  for (let k = 1; k <= count; k += 1) {
    const p = heliocentricOfDate(planet.body, FIRST_JULIAN_DAY + (k - 1) * planet.step);
    records.push(real4Bytes(p.longitude), real4Bytes(p.latitude), real4Bytes(p.radius));
  }
  writeFileSync(join(folder, planet.file), Buffer.concat(records));
  const lastDay = FIRST_JULIAN_DAY + (count - 1) * planet.step;
  console.log(`${planet.file}: ${count} records, the last at JD ${lastDay}`);
}
