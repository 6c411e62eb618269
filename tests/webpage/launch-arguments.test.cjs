// The page turns its address into the game's flags (web/launch.js): only the allowed parameters,
// each one whole argument, so a link someone sends can't reach files, folders or servers.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { odLaunchArguments } = require(path.join(__dirname, '../../web/launch.js'));

test('maps the allowed parameters to flags', () => {
  const cases = [
    ['', []],
    ['?autoplay=1&map=1', ['--autoplay', '--map=1']],
    ['?map=Sunny%20Meadow&bonus', ['--bonus', '--map=Sunny Meadow']],
    ['?seed=7&fixed-dt=0.016&dev=true', ['--seed=7', '--fixed-dt=0.016']],
    ['?autoplay=0&bonus=FALSE', []],
  ];
  for (const [search, args] of cases) assert.deepStrictEqual(odLaunchArguments(search), args, search);
});

test('never passes a flag that names a file, a folder or a server', () => {
  const cases = [
    '?data-dir=/tmp&screenshot=/tmp/x.png&collector=http://evil.example/&script=/etc/passwd',
    '?resources=/&ads-config=x&check-maps=1&headless&frames=1&help',
  ];
  for (const search of cases) assert.deepStrictEqual(odLaunchArguments(search), [], search);
  // A value can't start a second flag: it stays inside the one argument.
  assert.deepStrictEqual(odLaunchArguments('?map=1 --data-dir=/tmp'), ['--map=1 --data-dir=/tmp']);
  assert.deepStrictEqual(odLaunchArguments('?map=--collector=http://x'), ['--map=--collector=http://x']);
});
