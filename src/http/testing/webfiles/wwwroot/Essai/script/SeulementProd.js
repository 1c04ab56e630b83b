// SeulementProd
var VSeulementProd = 1; /* fin */
