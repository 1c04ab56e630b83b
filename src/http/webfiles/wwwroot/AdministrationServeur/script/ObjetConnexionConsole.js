/* The console's login screen: a login and a password of the users base,
   posted to "connexion"; the server answers the session's cookie (which
   scripts cannot read) or 401. */
var ObjetConnexionConsole = (function () {
  function element(ANom, AClasse, ATexte) {
    var LElement = document.createElement(ANom);
    if (AClasse) {
      LElement.className = AClasse;
    }
    if (ATexte !== undefined) {
      LElement.appendChild(document.createTextNode(ATexte));
    }
    return LElement;
  }

  function champ(AFormulaire, AId, AType, ALibelle, AValeur) {
    var LLigne = element('div', 'LigneConnexion');
    var LLibelle = element('label', null, ALibelle);
    var LSaisie = element('input');
    LLibelle.htmlFor = AId;
    LSaisie.id = AId;
    LSaisie.type = AType;
    LSaisie.value = AValeur || '';
    LLigne.appendChild(LLibelle);
    LLigne.appendChild(LSaisie);
    AFormulaire.appendChild(LLigne);
    return LSaisie;
  }

  return {
    element: element,
    // Shows the screen in AConteneur; ASurConnexion once a session is open.
    afficher: function (AConteneur, ATitre, ALogin, AMessage, ASurConnexion) {
      var LCadre = element('div', 'CadreConnexion');
      var LFormulaire = element('form');
      var LLogin;
      var LMotDePasse;
      var LBouton;
      var LMessage = element('div', 'MessageConnexion', AMessage || '');
      while (AConteneur.firstChild) {
        AConteneur.removeChild(AConteneur.firstChild);
      }
      LMessage.id = 'messageConnexion';
      LCadre.appendChild(element('h1', null, ATitre));
      LLogin = champ(LFormulaire, 'login', 'text', GTraductions.get('connexionConsole.Identifiant'), ALogin);
      LMotDePasse = champ(LFormulaire, 'motdepasse', 'password', GTraductions.get('connexionConsole.MotDePasse'));
      LBouton = element('button', 'BoutonConnexion', GTraductions.get('connexion.SeConnecter'));
      LBouton.id = 'seConnecter';
      LBouton.type = 'submit';
      LFormulaire.appendChild(LBouton);
      LFormulaire.appendChild(LMessage);
      LCadre.appendChild(LFormulaire);
      AConteneur.appendChild(LCadre);
      LFormulaire.onsubmit = function () {
        var LRequete = new XMLHttpRequest();
        LRequete.open('POST', ObjetSoap.racine() + '/connexion', true);
        LRequete.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
        LRequete.onreadystatechange = function () {
          if (LRequete.readyState !== 4) {
            return;
          }
          LMotDePasse.value = '';
          if (LRequete.status === 200) {
            ASurConnexion(LLogin.value);
          } else {
            LMessage.textContent = LRequete.status === 401 ? GTraductions.get('connexionConsole.Refus')
              : GTraductions.get('connexion.ErreurConnexionInterrompue');
          }
        };
        LRequete.send('login=' + encodeURIComponent(LLogin.value) + '&motdepasse=' +
          encodeURIComponent(LMotDePasse.value));
        return false;
      };
      (ALogin ? LMotDePasse : LLogin).focus();
    }
  };
})();
