// Aucun
var VAucun = 1; /* fin */
