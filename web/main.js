// Starts the page; a file of its own, so the page runs under a policy that allows no inline
// script (as the class server sends it).
import { start } from './host.js';

start();
