// The events of the pump probe, as a pupil's clicks would come: the outer wait begins,
// and two events arrive during it, the second during the first one's wait. What the
// probe prints is kept for the test to read.
Module['lines'] = [];
Module['print'] = function (line) {
  Module['lines'].push(line);
  console.log(line);
};
Module['postRun'] = [function () {
  var pump = Module['pump'];
  setTimeout(function () { pump.post(1, 0); }, 10);
  setTimeout(function () { pump.post(2, 1); }, 40);
  setTimeout(function () { pump.post(2, 2, new Array(2001).join('秒')); }, 60);
}];
Module['onEnd'] = function () { Module['ended'] = true; };
