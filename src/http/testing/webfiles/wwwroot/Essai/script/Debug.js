// Debug
var VDebug = 1; /* fin */
