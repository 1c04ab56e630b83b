// Tous
var VTous = 1; /* fin */
