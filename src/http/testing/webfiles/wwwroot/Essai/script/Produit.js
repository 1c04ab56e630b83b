// Produit
var VProduit = 1; /* fin */
