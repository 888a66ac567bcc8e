// Requests to the server that serves this page, and only to it.

async function answerOf(response) {
  let body = null;
  try {
    body = await response.json();
  } catch {
    body = { message: `The server answered ${response.status} without a message.` };
  }
  return { status: response.status, ok: response.ok, body };
}

export async function getJson(path) {
  return answerOf(await fetch(path, { headers: { Accept: 'application/json' } }));
}

export async function sendJson(method, path, data) {
  return answerOf(await fetch(path, {
    method,
    headers: { 'Content-Type': 'application/json', Accept: 'application/json' },
    body: data === undefined ? undefined : JSON.stringify(data),
  }));
}

// Keeps only the answer to the latest of a series of requests (checks as one types).
export function latestOnly(request) {
  let latest = 0;
  return async (...args) => {
    const mine = ++latest;
    const answer = await request(...args);
    return mine === latest ? answer : null;
  };
}
