var bon = 1;
