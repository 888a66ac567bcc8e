// Dates between the page's date pickers (2024-03-05) and the suite's typed form (3/5/2024).

export function suiteDate(iso) {
  const m = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(iso || '');
  if (!m) return '';
  return `${Number(m[2])}/${Number(m[3])}/${Number(m[1])}`;
}

export function isoDate(date) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${String(date.getFullYear()).padStart(4, '0')}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

// The first and last day of a named period, from today.
export function presetPeriod(name, today = new Date()) {
  const y = today.getFullYear();
  const m = today.getMonth();
  const d = today.getDate();
  switch (name) {
    case 'next-12': return [new Date(y, m, d), new Date(y + 1, m, d - 1)];
    case 'next-3': return [new Date(y, m, d), new Date(y, m + 3, d - 1)];
    case 'this-year': return [new Date(y, 0, 1), new Date(y, 11, 31)];
    case 'next-year': return [new Date(y + 1, 0, 1), new Date(y + 1, 11, 31)];
    default: return null;
  }
}

// A 24-hour clock time as the suite's 12-hour time and its half of the day; null when the
// hours or minutes are out of range.
export function twelveHourTime(text) {
  const m = /^\s*(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?\s*$/.exec(text || '');
  if (!m) return null;
  const hours = Number(m[1]);
  const minutes = m[2] === undefined ? 0 : Number(m[2]);
  const seconds = m[3] === undefined ? 0 : Number(m[3]);
  if (hours > 23 || minutes > 59 || seconds > 59) return null;
  const half = hours < 12 ? 'AM' : 'PM';
  const shown = hours % 12 === 0 ? 12 : hours % 12;
  const rest = `:${String(minutes).padStart(2, '0')}` + (m[3] === undefined ? '' : `:${String(seconds).padStart(2, '0')}`);
  return { time: `${shown}${rest}`, am_pm: half };
}
