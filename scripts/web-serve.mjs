// Serves build/web/ (or the folder given) on 127.0.0.1 for trying the game in a browser.
// Used by `./play --web` and by the browser tests; a plain static server, nothing more.
//
//   node scripts/web-serve.mjs [--cache-control=VALUE] [FOLDER] [PORT]
//
// Every file is sent with "Cache-Control: no-cache" unless told otherwise: to try the
// game as a common static host serves it, --cache-control=max-age=3600.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

export function serve(folder, port = 0, { cacheControl = 'no-cache' } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    // Only files inside the folder: no "..", no absolute paths.
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': cacheControl,
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const options = {};
  const args = process.argv.slice(2).filter((arg) => {
    if (!arg.startsWith('--cache-control=')) return true;
    options.cacheControl = arg.slice('--cache-control='.length);
    return false;
  });
  const folder = args[0] ?? 'build/web';
  const port = Number(args[1] ?? 8080);
  // A port already taken gives way to any free one.
  const server = await serve(folder, port, options).catch((err) => {
    if (err.code !== 'EADDRINUSE') throw err;
    return serve(folder, 0, options);
  });
  console.log(`Hope Colony is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
