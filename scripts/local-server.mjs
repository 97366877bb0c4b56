// scripts/serve.mjs started on a free loopback port, for the tests and measurements that need
// the site served as players get it: node alone, no packages.
//   const site = await serveOnLoopback(folder);  // site.url ends in '/'
//   ...
//   await site.close();
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const serveScript = path.join(path.dirname(fileURLToPath(import.meta.url)), 'serve.mjs');

// A port nothing listens on now; the server takes it a moment later.
export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Resolves once the server says it is serving; rejects when it exits before that.
export async function serveOnLoopback(folder) {
  const port = await freePort();
  const child = spawn(process.execPath, [serveScript, folder], {
    env: { ...process.env, PORT: String(port) },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => chunk.toString().includes('serving') && resolve());
    child.once('exit', (code) => reject(new Error(`serve.mjs exited with ${code}`)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    close: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) return resolve();
        child.once('exit', resolve);
        child.kill();
      }),
  };
}
