// SeulementDebug
var VSeulementDebug = 1; /* fin */
