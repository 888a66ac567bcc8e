// Measures the interpolation error of the planet tables in the folder given (default
// ../../data/planets): at the middle of every interval, the linear interpolation that QXCALC
// makes against the source ephemeris.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PLANETS, FIRST_JULIAN_DAY, heliocentricOfDate, real4Value } from './common.mjs';

const folder = process.argv[2] ?? '../../data/planets';
for (const planet of PLANETS) {
  const bytes = readFileSync(join(folder, planet.file));
  const count = bytes.length / 12;
  let worst = { longitude: 0, latitude: 0, radius: 0 };
  for (let k = 1; k < count; k += 1) {
    const a = (k - 1) * 12;
    const b = k * 12;
    let dl = real4Value(bytes, b) - real4Value(bytes, a);
    if (dl < 0) dl += 360;
    const longitude = (0.5 * dl + real4Value(bytes, a)) % 360;
    const latitude = (real4Value(bytes, b + 4) + real4Value(bytes, a + 4)) / 2;
    const radius = (real4Value(bytes, b + 8) + real4Value(bytes, a + 8)) / 2;
    const truth = heliocentricOfDate(planet.body, FIRST_JULIAN_DAY + (k - 0.5) * planet.step);
    let e = Math.abs(longitude - truth.longitude);
    if (e > 180) e = 360 - e;
    worst = {
      longitude: Math.max(worst.longitude, e),
      latitude: Math.max(worst.latitude, Math.abs(latitude - truth.latitude)),
      radius: Math.max(worst.radius, Math.abs(radius - truth.radius)),
    };
  }
  console.log(`${planet.file}: step ${planet.step} d, largest error at mid-interval: ` +
    `longitude ${worst.longitude.toFixed(5)} deg, latitude ${worst.latitude.toFixed(5)} deg, ` +
    `radius ${worst.radius.toFixed(6)} AU`);
}
