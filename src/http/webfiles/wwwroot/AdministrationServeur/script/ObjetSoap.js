/* The console's SOAP 1.1 client (RPC/encoded, as the server's WSDL says):
   an operation of a port is posted to the console's path + "/" + the
   service's name, with the SOAP action "urn:KSSvcAdminServeur-Port<service>
   #<operation>", the session's cookie going with it. The answer's "return"
   is read into script values: a text, or, for a record or an array, an
   object or an array, references (href="#id" to a multiRef element) followed
   wherever they stand. */
var ObjetSoap = (function () {
  var cEspaceEnveloppe = 'http://schemas.xmlsoap.org/soap/envelope/';
  var cPrefixeEspace = 'urn:KSSvcAdminServeur-Port';

  function racine() {
    var LChemin = window.location.pathname;
    return LChemin.substring(0, LChemin.lastIndexOf('/'));
  }

  function echapperXml(ATexte) {
    return String(ATexte)
      .split('&').join('&amp;')
      .split('<').join('&lt;')
      .split('>').join('&gt;')
      .split('"').join('&quot;');
  }

  // A parameter's element: a text, an array as its items, a record as its fields.
  function parametre(ANom, AValeur) {
    var LContenu = '';
    var LChamp;
    var i;
    if (AValeur instanceof Array) {
      for (i = 0; i < AValeur.length; i += 1) {
        LContenu += parametre('item', AValeur[i]);
      }
    } else if (AValeur !== null && typeof AValeur === 'object') {
      for (LChamp in AValeur) {
        if (Object.prototype.hasOwnProperty.call(AValeur, LChamp)) {
          LContenu += parametre(LChamp, AValeur[LChamp]);
        }
      }
    } else {
      LContenu = echapperXml(AValeur);
    }
    return '<' + ANom + '>' + LContenu + '</' + ANom + '>';
  }

  function enveloppe(AService, AOperation, AParametres) {
    var LCorps = '';
    var LNom;
    for (LNom in AParametres) {
      if (Object.prototype.hasOwnProperty.call(AParametres, LNom)) {
        LCorps += parametre(LNom, AParametres[LNom]);
      }
    }
    return '<?xml version="1.0" encoding="UTF-8"?>' +
      '<soapenv:Envelope xmlns:soapenv="' + cEspaceEnveloppe + '"' +
      ' soapenv:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><soapenv:Body>' +
      '<ns:' + AOperation + ' xmlns:ns="' + cPrefixeEspace + AService + '">' + LCorps +
      '</ns:' + AOperation + '></soapenv:Body></soapenv:Envelope>';
  }

  function enfantsElements(ANoeud) {
    var LListe = [];
    var LNoeud;
    for (LNoeud = ANoeud.firstChild; LNoeud; LNoeud = LNoeud.nextSibling) {
      if (LNoeud.nodeType === 1) {
        LListe.push(LNoeud);
      }
    }
    return LListe;
  }

  // The elements of the message that carry an id (the multiRef values).
  function references(ADocument) {
    var LTable = {};
    var LTous = ADocument.getElementsByTagName('*');
    var i;
    for (i = 0; i < LTous.length; i += 1) {
      if (LTous[i].getAttribute('id')) {
        LTable[LTous[i].getAttribute('id')] = LTous[i];
      }
    }
    return LTable;
  }

  function estTableau(AElement, AEnfants) {
    var LType = AElement.getAttributeNS('http://schemas.xmlsoap.org/soap/encoding/', 'arrayType');
    var i;
    if (LType) {
      return true;
    }
    for (i = 1; i < AEnfants.length; i += 1) {
      if (AEnfants[i].localName !== AEnfants[0].localName) {
        return false;
      }
    }
    return AEnfants.length > 1;
  }

  function lireValeur(AElement, AReferences, AProfondeur) {
    var LElement = AElement;
    var LHref = LElement.getAttribute('href');
    var LEnfants;
    var LValeur;
    var i;
    if (AProfondeur > 32) {
      return null;
    }
    if (LHref && LHref.charAt(0) === '#' && AReferences[LHref.substring(1)]) {
      LElement = AReferences[LHref.substring(1)];
    }
    LEnfants = enfantsElements(LElement);
    if (LEnfants.length === 0) {
      return LElement.textContent;
    }
    if (estTableau(LElement, LEnfants)) {
      LValeur = [];
      for (i = 0; i < LEnfants.length; i += 1) {
        LValeur.push(lireValeur(LEnfants[i], AReferences, AProfondeur + 1));
      }
      return LValeur;
    }
    LValeur = {};
    for (i = 0; i < LEnfants.length; i += 1) {
      LValeur[LEnfants[i].localName] = lireValeur(LEnfants[i], AReferences, AProfondeur + 1);
    }
    return LValeur;
  }

  // The answer of a message: {faute: text} or {valeur: the "return"}.
  function lireReponse(ATexte) {
    var LDocument = new DOMParser().parseFromString(ATexte, 'text/xml');
    var LCorps = LDocument.getElementsByTagNameNS(cEspaceEnveloppe, 'Body')[0];
    var LPremier;
    var LFaute;
    var LRetour;
    var i;
    if (!LCorps || LDocument.getElementsByTagName('parsererror').length > 0) {
      return {faute: GTraductions.get('requete.erreur')};
    }
    LPremier = enfantsElements(LCorps)[0];
    if (!LPremier) {
      return {valeur: null};
    }
    if (LPremier.localName === 'Fault') {
      LFaute = LPremier.getElementsByTagName('faultstring')[0];
      return {faute: LFaute ? LFaute.textContent : GTraductions.get('requete.erreur')};
    }
    LRetour = enfantsElements(LPremier);
    for (i = 0; i < LRetour.length; i += 1) {
      if (LRetour[i].localName === 'return') {
        return {valeur: lireValeur(LRetour[i], references(LDocument), 0)};
      }
    }
    return {valeur: null};
  }

  return {
    lireReponse: lireReponse,
    // ASurFin(AReponse): {valeur} or {faute}, and {statut: 401} when the
    // session is gone.
    appeler: function (AService, AOperation, AParametres, ASurFin) {
      var LRequete = new XMLHttpRequest();
      LRequete.open('POST', racine() + '/' + AService, true);
      LRequete.setRequestHeader('Content-Type', 'text/xml; charset=utf-8');
      LRequete.setRequestHeader('SOAPAction', '"' + cPrefixeEspace + AService + '#' + AOperation + '"');
      LRequete.onreadystatechange = function () {
        if (LRequete.readyState !== 4) {
          return;
        }
        if (LRequete.status === 401) {
          ASurFin({statut: 401});
        } else if (LRequete.status === 200) {
          ASurFin(lireReponse(LRequete.responseText));
        } else {
          ASurFin({faute: GTraductions.get('connexion.ErreurConnexionInterrompue')});
        }
      };
      LRequete.send(enveloppe(AService, AOperation, AParametres || {}));
    },
    racine: racine
  };
})();
