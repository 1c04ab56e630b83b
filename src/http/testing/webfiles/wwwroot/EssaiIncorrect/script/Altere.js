var altere = 2;
