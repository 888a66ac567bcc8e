// Elements made from data: every text goes in as a text node, never as markup.

export function el(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === false || value === null || value === undefined) continue;
    if (name === 'class') node.className = value;
    else if (name.startsWith('on')) node.addEventListener(name.slice(2), value);
    else node.setAttribute(name, value === true ? '' : String(value));
  }
  for (const child of children.flat()) {
    if (child === null || child === undefined || child === false) continue;
    node.append(child instanceof Node ? child : document.createTextNode(String(child)));
  }
  return node;
}

export function byId(id) {
  return document.getElementById(id);
}

export function clear(node) {
  node.replaceChildren();
}

// Waits until calls have paused for the given time, then makes the last one.
export function debounced(action, milliseconds) {
  let timer = null;
  return (...args) => {
    clearTimeout(timer);
    timer = setTimeout(() => action(...args), milliseconds);
  };
}

// Shows a field's refusal beside it (or clears it) and marks the field for assistive technology.
// A refusal is what the check said ({message, form}) or a text of the page's own; the form the
// item takes is shown where the field is typed as the suite reads it (withForm), not where a
// date picker or a list gives its value.
export function showRefusal(prefix, field, refusal, withForm = true) {
  const place = byId(`${prefix}-${field}-refusal`);
  const input = byId(`${prefix}-${field}`);
  const said = typeof refusal === 'string' ? { message: refusal, form: '' } : refusal || { message: '', form: '' };
  const refused = Boolean(refusal);
  if (place) {
    clear(place);
    if (refused) {
      const form = withForm ? said.form : '';
      const message = said.message || (form ? '' : 'Not accepted.');
      if (message) place.append(el('span', { class: 'said' }, message));
      if (form && form !== message) place.append(el('span', { class: 'form' }, `Expected: ${form}`));
    }
  }
  if (input) {
    if (refused) input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
  }
  return Boolean(place);
}

// The text a refusal shows where its field has no place of its own.
export function refusalText(refusal) {
  if (!refusal) return '';
  if (typeof refusal === 'string') return refusal;
  return [refusal.item, refusal.message || (refusal.form ? `expected ${refusal.form}` : 'not accepted')]
    .filter((t) => t).join(': ');
}
