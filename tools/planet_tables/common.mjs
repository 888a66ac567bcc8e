// Shared by the table generator, the table check and the reference positions: the source
// ephemeris (astronomy-engine, pinned in package.json), the frame of the tables and the 4-byte
// real of the system's files.
import * as Astronomy from 'astronomy-engine';

export { Astronomy };

// Record 1 of every table is at 0h TT of 1799 September 27.
export const FIRST_JULIAN_DAY = 2378400.5;
export const J2000 = 2451545.0;
// The tables reach past 2101 December 31 by at least one whole step.
export const LAST_JULIAN_DAY_COVERED = 2488434.5;

export const PLANETS = [
  { body: Astronomy.Body.Jupiter, file: 'JUPITER.EPH', step: 80 },
  { body: Astronomy.Body.Saturn, file: 'SATURN.EPH', step: 160 },
  { body: Astronomy.Body.Uranus, file: 'URANUS.EPH', step: 320 },
  { body: Astronomy.Body.Neptune, file: 'NEPTUNE.EPH', step: 320 },
  { body: Astronomy.Body.Pluto, file: 'PLUTO.EPH', step: 320 },
];

export function recordCount(step) {
  return Math.ceil((LAST_JULIAN_DAY_COVERED - FIRST_JULIAN_DAY) / step) + 2;
}

export function timeOf(julianDayTT) {
  return Astronomy.AstroTime.FromTerrestrialTime(julianDayTT - J2000);
}

export function mod360(x) {
  const r = x % 360;
  return r < 0 ? r + 360 : r;
}

// Longitude and latitude (degrees) on the mean ecliptic and equinox of date of a vector given in
// the J2000 equator frame: the true ecliptic of date shares the plane of the mean one, and its
// equinox lies the nutation in longitude further along it.
export function meanEclipticOfDate(vector) {
  const ecliptic = Astronomy.Ecliptic(vector);
  const dpsiDegrees = Astronomy.e_tilt(vector.t).dpsi / 3600;
  return { longitude: mod360(ecliptic.elon - dpsiDegrees), latitude: ecliptic.elat };
}

// Heliocentric, geometric position of a planet: longitude and latitude in degrees of the mean
// ecliptic and equinox of date, radius vector in AU.
export function heliocentricOfDate(body, julianDayTT) {
  const v = Astronomy.HelioVector(body, timeOf(julianDayTT));
  const { longitude, latitude } = meanEclipticOfDate(v);
  return { longitude, latitude, radius: Math.hypot(v.x, v.y, v.z) };
}

function roundHalfEven(x) {
  const f = Math.floor(x);
  const d = x - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return f % 2 === 0 ? f : f + 1;
}

// The 4-byte real: byte 3 the exponent biased by 128, bytes 0..2 the mantissa least significant
// first, the sign in bit 7 of byte 2 in place of the hidden leading 1.
export function real4Bytes(value) {
  const bytes = Buffer.alloc(4);
  if (value === 0 || !Number.isFinite(value)) return bytes;
  const negative = value < 0;
  const magnitude = Math.abs(value);
  let exponent = Math.floor(Math.log2(magnitude)) + 1;
  while (magnitude / 2 ** exponent >= 1) exponent += 1;
  while (magnitude / 2 ** exponent < 0.5) exponent -= 1;
  let mantissa = roundHalfEven((magnitude / 2 ** exponent) * 2 ** 24);
  if (mantissa === 2 ** 24) {
    mantissa /= 2;
    exponent += 1;
  }
  bytes[0] = mantissa & 0xff;
  bytes[1] = (mantissa >> 8) & 0xff;
  bytes[2] = ((mantissa >> 16) & 0x7f) | (negative ? 0x80 : 0);
  bytes[3] = exponent + 128;
  return bytes;
}

export function real4Value(bytes, offset) {
  const exponent = bytes[offset + 3];
  if (exponent === 0) return 0;
  const mantissa = ((bytes[offset + 2] | 0x80) << 16) | (bytes[offset + 1] << 8) | bytes[offset];
  const magnitude = mantissa * 2 ** (exponent - 128 - 24);
  return bytes[offset + 2] & 0x80 ? -magnitude : magnitude;
}
