// Glyphs of the bodies and the aspects, shown beside the printed line; the text presentation
// selector keeps them from being drawn as coloured pictures. The sextile's own sign (U+26B9) is
// missing from common fonts, DejaVu among them: the six-pointed star stands in for it.
const text = (c) => `${c}\uFE0E`;

const bodies = {
  1: text('\u2609'), 2: text('\u263D'), 3: text('\u263F'), 4: text('\u2640'), 5: text('\u2642'),
  6: text('\u2643'), 7: text('\u2644'), 8: text('\u2645'), 9: text('\u2646'), 10: text('\u2647'),
  11: text('\u260A'), 12: 'AC', 13: 'MC',
};

const aspects = {
  conjunct: text('\u260C'), conjunction: text('\u260C'), opposition: text('\u260D'), opposite: text('\u260D'),
  square: text('\u25A1'), trine: text('\u25B3'), sextile: text('\u2736'),
};

export function bodyGlyph(number) {
  return bodies[number] || '';
}

export function aspectGlyph(name) {
  return aspects[(name || '').trim().toLowerCase()] || '';
}
