// The place field as a combobox: the atlas's places for what is typed, picked with the mouse or
// with the arrow keys and Enter; picking one fills in its coordinates and zone.
import { getJson, latestOnly } from './api.js';
import { byId, clear, debounced, el } from './dom.js';

const lookUp = latestOnly((query) => getJson(`/api/places?q=${encodeURIComponent(query)}`));

// The place as the chart keeps it (at most 24 characters): the town, with its region when it fits.
function placeText(place) {
  const withRegion = place.region ? `${place.name}, ${place.region}` : place.name;
  return withRegion.length <= 24 ? withRegion : place.name.slice(0, 24);
}

export function setUpPlaceField(onPick) {
  const input = byId('chart-place');
  const list = byId('chart-place-list');
  const hint = byId('chart-place-hint');
  const defaultHint = hint.textContent;
  let places = [];
  let active = -1;

  const close = () => {
    list.hidden = true;
    input.setAttribute('aria-expanded', 'false');
    input.removeAttribute('aria-activedescendant');
    active = -1;
  };
  const mark = (index) => {
    active = index;
    for (const [n, option] of [...list.children].entries()) option.setAttribute('aria-selected', n === index ? 'true' : 'false');
    if (index >= 0) {
      input.setAttribute('aria-activedescendant', `chart-place-option-${index}`);
      list.children[index].scrollIntoView({ block: 'nearest' });
    } else {
      input.removeAttribute('aria-activedescendant');
    }
  };
  const pick = (index) => {
    const place = places[index];
    if (!place) return;
    input.value = placeText(place);
    close();
    hint.textContent = `${place.title}: ${place.latitude} ${place.longitude}, ${place.zone}`;
    onPick({ place: input.value, latitude: place.latitude, longitude: place.longitude, zone: place.zone });
  };
  const show = (found) => {
    places = found.places || [];
    clear(list);
    for (const [n, p] of places.entries()) {
      list.append(el('li', {
        id: `chart-place-option-${n}`, role: 'option', 'aria-selected': 'false',
        onmousedown: (event) => { event.preventDefault(); pick(n); },
      }, el('span', { class: 'place-title' }, p.title), ' ',
      el('span', { class: 'place-detail' }, `${p.latitude} ${p.longitude} · ${p.zone}`)));
    }
    if (places.length === 0) {
      close();
      hint.textContent = input.value.trim() === '' ? defaultHint
        : found.atlas === false ? 'The atlas of the working directory cannot be read; type the coordinates and the zone.'
          : 'No place of that name in the atlas; type the coordinates and the zone.';
      return;
    }
    hint.textContent = `${found.total} ${found.total === 1 ? 'place' : 'places'} in the atlas; pick one with the arrow keys and Enter, or the mouse.`;
    list.hidden = false;
    input.setAttribute('aria-expanded', 'true');
    mark(-1);
  };
  const search = debounced(async () => {
    const query = input.value.trim();
    if (query === '') return show({ places: [] });
    const answer = await lookUp(query);
    if (answer && answer.ok) show(answer.body);
  }, 200);

  input.addEventListener('input', search);
  input.addEventListener('keydown', (event) => {
    if (list.hidden) {
      if (event.key === 'ArrowDown' && places.length > 0) {
        list.hidden = false;
        input.setAttribute('aria-expanded', 'true');
        mark(0);
        event.preventDefault();
      }
      return;
    }
    if (event.key === 'ArrowDown') mark(Math.min(places.length - 1, active + 1));
    else if (event.key === 'ArrowUp') mark(Math.max(0, active - 1));
    else if (event.key === 'Enter' && active >= 0) pick(active);
    else if (event.key === 'Escape') close();
    else return;
    event.preventDefault();
  });
  input.addEventListener('blur', close);
  return {
    reset() {
      places = [];
      clear(list);
      close();
      hint.textContent = defaultHint;
    },
  };
}
