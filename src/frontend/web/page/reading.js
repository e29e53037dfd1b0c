// The screen as a screen reader hears it: the card on the table, said again whenever it
// changes, and a real button over each one a finger could press now, which presses it as
// a tap does. The game tells the page only when what the screen says has changed, so
// nothing here runs while the game rests. The buttons take no pointer: a sighted player's
// taps go on to the game as before.
'use strict';

var hopeReading = (function () {
  var layer = null;
  var card = null;
  var about = null;
  var said = '';
  var buttons = {};  // by key: { button, description }
  var order = [];    // the keys, in the order of the page
  var descriptions = 0;

  function make(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function start() {
    layer = document.getElementById('reading');
    card = document.getElementById('reading-card');
    about = document.getElementById('reading-about');
    // The game's keys are Space, Q, W and Escape; Tab belongs to the page, so a keyboard
    // reaches the buttons. Enter and Space on one of them press it, and only it.
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      window.addEventListener(type, function (event) {
        var ours = layer.contains(event.target) && (event.key === 'Enter' || event.key === ' ');
        if (event.key === 'Tab' || ours) event.stopPropagation();
      }, true);
    });
  }

  function showCard(reading) {
    var c = reading.card;
    var text = c ? JSON.stringify(c) : '';
    if (text === said) return;
    said = text;
    card.textContent = '';
    if (!c) return;
    if (c.speaker) card.appendChild(make('h2', '', c.speaker));
    card.appendChild(make('p', '', c.request));
    var answers = make('ul');
    c.answers.forEach(function (answer) {
      var line = answer.moves ? answer.words + ': ' + answer.moves : answer.words;
      answers.appendChild(make('li', '', line));
    });
    card.appendChild(answers);
  }

  function button(press) {
    var b = make('button', 'reading-button');
    b.type = 'button';
    var d = make('span');
    d.id = 'reading-about-' + (++descriptions);
    b.addEventListener('click', function (event) {
      event.preventDefault();
      press(b.dataset.object);
    });
    about.appendChild(d);
    return { button: b, description: d };
  }

  function place(entry, control) {
    var b = entry.button;
    b.dataset.object = control.object;
    if (b.textContent !== control.name) b.textContent = control.name;
    if (entry.description.textContent !== control.description) {
      entry.description.textContent = control.description;
    }
    if (control.description) b.setAttribute('aria-describedby', entry.description.id);
    else b.removeAttribute('aria-describedby');
    var box = control.box.map(function (v) { return Math.round(v) + 'px'; });
    var s = b.style;
    if (s.left !== box[0]) s.left = box[0];
    if (s.top !== box[1]) s.top = box[1];
    if (s.width !== box[2]) s.width = box[2];
    if (s.height !== box[3]) s.height = box[3];
  }

  function showControls(reading, press) {
    var seen = {};
    var keys = reading.controls.map(function (control) {
      // Two cards may pass each other on the table: each of their buttons is its own.
      var key = control.object;
      seen[key] = (seen[key] || 0) + 1;
      if (seen[key] > 1) key += '#' + seen[key];
      if (!buttons[key]) buttons[key] = button(press);
      place(buttons[key], control);
      return key;
    });
    order.forEach(function (key) {
      if (keys.indexOf(key) >= 0) return;
      layer.removeChild(buttons[key].button);
      about.removeChild(buttons[key].description);
      delete buttons[key];
    });
    // A button already in its place is not moved: taken out and put back, it would lose
    // the focus a screen reader has on it.
    var kept = order.filter(function (key) { return keys.indexOf(key) >= 0; });
    var reorder = keys.filter(function (key) { return kept.indexOf(key) >= 0; })
      .some(function (key, i) { return kept[i] !== key; });
    var next = null;
    for (var i = keys.length - 1; i >= 0; --i) {
      var b = buttons[keys[i]].button;
      if (reorder || !b.parentNode) layer.insertBefore(b, next);
      next = b;
    }
    order = keys;
  }

  return {
    // What the game says the screen shows: its language, the card if one is on the
    // table, and the buttons within reach with where they are drawn, in CSS pixels.
    show: function (reading, press) {
      if (!layer) start();
      if (document.documentElement.lang !== reading.language) {
        document.documentElement.lang = reading.language;
      }
      showCard(reading);
      showControls(reading, press);
    }
  };
})();
