// Un+Deux-Trois
var VUn_Deux_Trois = 1; /* fin */
