/* The console's texts: every label comes from the translations script the
   server composes, one GTraductions.add per entry; a key added again keeps
   its entries in order (the six tabs, for instance). */
var GTraductions = (function () {
  var LTextes = {};
  return {
    add: function (ACle, ATexte) {
      if (!Object.prototype.hasOwnProperty.call(LTextes, ACle)) {
        LTextes[ACle] = [];
      }
      LTextes[ACle].push(ATexte);
    },
    contient: function (ACle) {
      return Object.prototype.hasOwnProperty.call(LTextes, ACle);
    },
    // The entry AIndice (the first by default) of ACle; the key itself when
    // the script has none, so that a missing text shows where it lacks.
    get: function (ACle, AIndice) {
      var LEntrees = this.contient(ACle) ? LTextes[ACle] : null;
      var LIndice = AIndice || 0;
      return LEntrees && LIndice < LEntrees.length ? LEntrees[LIndice] : ACle;
    },
    getListe: function (ACle) {
      return this.contient(ACle) ? LTextes[ACle].slice(0) : [];
    }
  };
})();
