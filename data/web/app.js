// The page: what the server offers, then the charts, the job and its result.
import { getJson } from './api.js';
import { byId } from './dom.js';
import { loadCharts, onChartsChanged, setUpCharts } from './charts.js';
import { chartsChanged, setUpJob } from './job.js';
import { setUpPairs } from './pairs.js';
import { setUpResult } from './result.js';

async function start() {
  const answer = await getJson('/api/about');
  if (!answer.ok) {
    byId('chart-message').textContent = answer.body.message || 'The server does not answer.';
    return;
  }
  const about = answer.body;
  setUpCharts(about);
  setUpJob(about);
  setUpResult();
  onChartsChanged(chartsChanged);
  await Promise.all([setUpPairs(about), loadCharts()]);
  document.body.dataset.ready = 'true';
}

start();
