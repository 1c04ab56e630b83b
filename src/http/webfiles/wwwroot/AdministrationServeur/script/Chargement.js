/* The loader of the administration console: shows the loading progress
   while the console's scripts arrive, then starts the console. */
var GMessageInformatifChargement = (function () {
  var LNombre = 0;
  var LFaits = 0;
  function barre() {
    return document.getElementById('chargement_progression');
  }
  return {
    // ANombre files to wait for.
    Initialiser: function (ANombre) {
      LNombre = ANombre > 0 ? ANombre : 0;
      LFaits = 0;
    },
    // One more file arrived.
    Progresser: function () {
      LFaits = Math.min(LFaits + 1, LNombre);
      var LBarre = barre();
      if (LBarre && LNombre > 0) {
        LBarre.style.width = Math.round((100 * LFaits) / LNombre) + '%';
      }
    },
    // The console is ready: the loader goes.
    Terminer: function () {
      var LCadre = document.getElementById('chargement');
      if (LCadre && LCadre.parentNode) {
        LCadre.parentNode.removeChild(LCadre);
      }
    }
  };
})();
