// Brut
var VBrut = 1; /* fin */
