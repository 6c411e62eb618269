// The game's flags from the page's address (?autoplay=1&map=2). Only the parameters listed here
// become flags, and each becomes one "--name=value" argument: a link someone sends can't point
// the game at a file, a folder or another server, nor smuggle in a second flag, nor turn on the
// development switches (cheats, debug keys) for whoever opens it.
var odLaunchParameters = {
  autoplay: 'switch',
  bonus: 'switch',
  map: 'value',
  seed: 'value',
  'fixed-dt': 'value'
};

function odLaunchArguments(search) {
  var args = [];
  var params = new URLSearchParams(search);
  Object.keys(odLaunchParameters).forEach(function (name) {
    if (!params.has(name)) return;
    var value = params.get(name);
    if (odLaunchParameters[name] === 'switch') {
      // "?bonus", "?bonus=1" and "?bonus=true" switch it on; "?bonus=0" and "?bonus=false" leave it off.
      if (value !== '0' && value.toLowerCase() !== 'false') args.push('--' + name);
    } else {
      args.push('--' + name + '=' + value);
    }
  });
  return args;
}

if (typeof Module !== 'undefined' && typeof location !== 'undefined') {
  Module['arguments'] = odLaunchArguments(location.search);
}
if (typeof module !== 'undefined' && module.exports) module.exports = { odLaunchArguments: odLaunchArguments };
