// ListeDebug
var VListeDebug = 1; /* fin */
