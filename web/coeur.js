// SPDX-License-Identifier: MIT
// The game's Emscripten module, shared by the page's parts: the options it
// is made from become the module itself, its exports and memory set on it
// (web/jeu.js makes it); pont is what the core calls on the page.
export const coeur = { pont: {} };
