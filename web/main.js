// The page's entry point, kept out of index.html so that the page runs under a
// Content-Security-Policy that allows no inline script.
import { start } from './host.js';

document.querySelector('#ended button').addEventListener('click', () => location.reload());
start();
