// The phenomena of a printer file as the report prints them: each phenomenon line's day heading,
// time text, phenomenon text and state word, in print order.
const stateWords = ['Exact', 'Entering orb', 'Leaving orb'];

export function printedPhenomena(printerFile) {
  const lines = printerFile.replace(/\f/g, '\r\n').split('\r\n');
  const found = [];
  let day = null;
  for (let n = 0; n < lines.length; n++) {
    const line = lines[n].replace(/\s+$/, '');
    const heading = /^\s{20,}(\d{1,2}\/\d{2}\/\d{4})$/.exec(line);
    if (heading) {
      day = heading[1];
      continue;
    }
    const m = /^\s?(\d{1,2}:\d{2} [AP]M \S*|Stationary)\s+(Trans\. .*)$/.exec(line);
    if (!m) continue;
    let rest = m[2];
    let state = stateWords.find((w) => rest.endsWith(w));
    if (state) {
      rest = rest.slice(0, rest.length - state.length).replace(/\s+$/, '');
    } else {
      // A text too long for its line: the state word follows on the next line.
      state = lines[n + 1].trim();
      n += 1;
    }
    found.push({ day, time: m[1].trim(), text: rest.trim(), state });
  }
  return found;
}
