/* The console's application: new Main().start(parameters) once the page's
   files have arrived. The login screen first; once logged in, the six tabs
   of the console, each a frame of its own, filled the first time it is shown
   (the journal of events shows the journal page, "log.html"). A call whose
   session has lapsed brings the login screen back. */
function Main() {
  this.conteneur = null;
  this.parametres = {};
  this.cadres = [];
  this.boutons = [];
}

// The texts of the "Démarrer" tab: the group pageDemarrage, a title then its steps.
Main.cEtapesDemarrage = [
  ['titreRecupererBase', 'sousTitreRecupererBase1', 'sousTitreRecupererBase2', 'sousTitreRecupererBase3',
    'sousTitreRecupererBase4'],
  ['titreNouvelleBase', 'sousTitreNouvelleBase1', 'sousTitreNouvelleBase2']
];

// What each tab asks of the server: a port's service and operation, or the journal page.
Main.cContenus = [
  null,
  {service: 'ArchivageSauvegarde', operation: 'GetInfos', sauvegardes: true},
  {service: 'EtatServeur', operation: 'GetClientsConnectes', connexions: true},
  {service: 'GestionFichierBase', operation: 'GetBases', bases: true},
  {service: 'HistoriqueAdministration', operation: 'GetJournal', parametres: {ACategories: ['HIST'], AIndex: 0},
    journal: true, page: 'log.html'},
  {service: 'ParametresSecurite', operation: 'GetParametres', securite: true}
];

// The folders of the "Autres bases" tab: their category and the title of their list.
Main.cCategoriesBases = [
  ['CATBASECOURANTE', 'objetBaseCourante.baseCourante'],
  ['CATANCIENNESBASESDETRAVAIL', 'pageGestionBases.anciennesBasesCourantes'],
  ['CATTELECHARGEMENT', 'pageGestionBases.baseTelechargees'],
  ['CATSAUVEGARDE', 'paramSauvegarde.sauvegardesTitre'],
  ['CATARCHIVAGE', 'paramSauvegarde.archivesTitre']
];

// The days of a new base's grid, Monday first, and their texts.
Main.cJours = [['KS_Lundi', 'lundi'], ['KS_Mardi', 'mardi'], ['KS_Mercredi', 'mercredi'], ['KS_Jeudi', 'jeudi'],
  ['KS_Vendredi', 'vendredi'], ['KS_Samedi', 'samedi'], ['KS_Dimanche', 'dimanche']];

Main.prototype.start = function (AParametres) {
  this.parametres = AParametres || {};
  if (window.GMessageInformatifChargement) {
    GMessageInformatifChargement.Terminer();
  }
  this.conteneur = document.getElementById('div');
  this.afficherConnexion('');
};

// The profile the page was asked with stands as the login proposed (the
// server gave it HTML-encoded: read as text, never as markup).
Main.prototype.loginPropose = function () {
  var LProfil = this.parametres.profilConnexion;
  if (!LProfil) {
    return '';
  }
  return new DOMParser().parseFromString('<p>' + LProfil + '</p>', 'text/html').body.textContent;
};

Main.prototype.afficherConnexion = function (AMessage) {
  var LThis = this;
  ObjetConnexionConsole.afficher(this.conteneur, document.title, this.loginPropose(), AMessage, function () {
    LThis.afficherConsole();
  });
};

Main.prototype.afficherConsole = function () {
  var LOnglets = GTraductions.getListe('onglets.onglets');
  var LBarre = ObjetConnexionConsole.element('div', 'BarreOnglets');
  var LZone = ObjetConnexionConsole.element('div', 'ZoneOnglets');
  var i;
  while (this.conteneur.firstChild) {
    this.conteneur.removeChild(this.conteneur.firstChild);
  }
  this.cadres = [];
  this.boutons = [];
  for (i = 0; i < LOnglets.length; i += 1) {
    this.boutons.push(this.creerBouton(LBarre, i, LOnglets[i]));
    this.cadres.push(this.creerCadre(LZone, i));
  }
  this.conteneur.appendChild(LBarre);
  this.conteneur.appendChild(LZone);
  if (this.cadres.length > 0) {
    this.selectionner(0);
  }
};

Main.prototype.creerBouton = function (ABarre, AIndice, ATexte) {
  var LThis = this;
  var LBouton = ObjetConnexionConsole.element('button', 'Onglet', ATexte);
  LBouton.id = 'onglet' + AIndice;
  LBouton.type = 'button';
  LBouton.title = GTraductions.get('onglets.hint', AIndice);
  LBouton.onclick = function () {
    LThis.selectionner(AIndice);
  };
  ABarre.appendChild(LBouton);
  return LBouton;
};

Main.prototype.creerCadre = function (AZone, AIndice) {
  var LCadre = ObjetConnexionConsole.element('div', 'CadreOnglet');
  LCadre.id = 'cadre' + AIndice;
  LCadre.style.display = 'none';
  LCadre.appendChild(ObjetConnexionConsole.element('h1', null, GTraductions.get('onglets.hint', AIndice)));
  AZone.appendChild(LCadre);
  return {element: LCadre, rempli: false};
};

Main.prototype.selectionner = function (AIndice) {
  var i;
  for (i = 0; i < this.cadres.length; i += 1) {
    this.cadres[i].element.style.display = i === AIndice ? 'block' : 'none';
    this.boutons[i].className = i === AIndice ? 'Onglet OngletSelectionne' : 'Onglet';
  }
  if (!this.cadres[AIndice].rempli) {
    this.cadres[AIndice].rempli = true;
    this.remplir(AIndice, this.cadres[AIndice].element);
  }
};

Main.prototype.remplir = function (AIndice, ACadre) {
  var LThis = this;
  var LContenu = Main.cContenus[AIndice];
  var LCadreJournal;
  var LZone;
  if (!LContenu) {
    this.remplirDemarrage(ACadre);
    return;
  }
  if (LContenu.page) {
    if (LContenu.journal) {
      this.remplirJournal(ACadre, LContenu);
    }
    LCadreJournal = document.createElement('iframe');
    LCadreJournal.id = 'journal';
    LCadreJournal.className = 'CadreJournal';
    LCadreJournal.src = ObjetSoap.racine() + '/' + LContenu.page;
    ACadre.appendChild(LCadreJournal);
    return;
  }
  LZone = ObjetConnexionConsole.element('div', 'Reponse', GTraductions.get('principal.patience'));
  ACadre.appendChild(LZone);
  if (LContenu.sauvegardes) {
    this.remplirSauvegardes(ACadre, LZone, LContenu);
    return;
  }
  if (LContenu.connexions) {
    this.remplirConnexions(ACadre, LZone, LContenu);
    return;
  }
  if (LContenu.bases) {
    this.remplirBases(ACadre, LZone);
    return;
  }
  if (LContenu.securite) {
    this.remplirSecurite(ACadre, LZone, LContenu);
    return;
  }
  this.appeler(LZone, LContenu, function (AValeur) {
    LThis.afficherValeur(LZone, AValeur);
  });
};

// The backups and archives of the current base: their settings, the folders
// the server writes into, and the commands that back up or archive now.
Main.prototype.remplirSauvegardes = function (ACadre, AZone, AContenu) {
  var LThis = this;
  var LCommandes = ObjetConnexionConsole.element('div', 'Commandes');
  var LMessage = ObjetConnexionConsole.element('div', 'Reponse');
  AZone.id = 'parametresSauvegarde';
  LMessage.id = 'messageSauvegarde';
  ACadre.appendChild(ObjetConnexionConsole.element('p', null, GTraductions.get('paramSauvegarde.message')));
  ACadre.appendChild(LCommandes);
  ACadre.appendChild(LMessage);
  LCommandes.appendChild(this.bouton('sauvegarderMaintenant', GTraductions.get('paramSauvegarde.sauvegarderMaintenant'),
    function () {
      LThis.commander(LMessage, {service: 'ArchivageSauvegarde', operation: 'LancerSauvegardeManuelle'});
    }));
  LCommandes.appendChild(this.bouton('archiverMaintenant', GTraductions.get('paramSauvegarde.archiverMaintenant'),
    function () {
      LThis.commander(LMessage, {service: 'ArchivageSauvegarde', operation: 'LancerArchivageManuel'});
    }));
  this.appeler(AZone, AContenu, function (AInfos) {
    var LSauvegarde = AInfos.Sauvegarde || {};
    var LArchivage = AInfos.Archivage || {};
    var LFrequence = parseInt(LSauvegarde.Frequence, 10) || 0;
    var LHeures = LFrequence > 0 ? Math.round(24 / LFrequence) : 0;
    var LTable = ObjetConnexionConsole.element('table', 'TableJournal');
    var LDossierSauvegarde = Main.ligne(LTable, GTraductions.get('paramSauvegarde.dossier'), '');
    var LDossierArchivage;
    LTable.id = 'tableSauvegardes';
    Main.ligne(LTable, GTraductions.get('paramSauvegarde.sauvegardesTitre'), LHeures <= 1
      ? GTraductions.get('paramSauvegarde.sauvegardesValeurSingulier')
      : GTraductions.get('paramSauvegarde.sauvegardesValeur').replace('#1', String(LHeures)));
    LTable.appendChild(LDossierSauvegarde.parentNode);
    Main.ligne(LTable, '', GTraductions.get('paramSauvegarde.sauvegardesMessage').replace('#1', String(LFrequence)));
    Main.ligne(LTable, GTraductions.get('paramSauvegarde.archivesTitre'),
      GTraductions.get('paramSauvegarde.archivesValeur').replace('#1', String(LArchivage.NbArchives || 0)));
    LDossierArchivage = Main.ligne(LTable, GTraductions.get('paramSauvegarde.dossier'), '');
    Main.ligne(LTable, '', GTraductions.get('paramSauvegarde.archivesMessage'));
    LDossierSauvegarde.id = 'dossierSauvegarde';
    LDossierArchivage.id = 'dossierArchivage';
    AZone.appendChild(LTable);
    LThis.appeler(LDossierSauvegarde, {service: 'ArchivageSauvegarde', operation: 'VerifierRepertoireSauvegarde'},
      function (ADossier) {
        LDossierSauvegarde.textContent = ADossier || '';
      });
    LThis.appeler(LDossierArchivage, {service: 'ArchivageSauvegarde', operation: 'VerifierRepertoireArchivage'},
      function (ADossier) {
        LDossierArchivage.textContent = ADossier || '';
      });
  });
};

// The other bases: the bases of each managed folder, with their commands
// (load or replace the current base, rename, delete), a new base with its
// grid, and a base file sent to the server.
Main.prototype.remplirBases = function (ACadre, AZone) {
  var LMessage = ObjetConnexionConsole.element('div', 'Reponse');
  AZone.id = 'listeBases';
  LMessage.id = 'messageBases';
  ACadre.appendChild(LMessage);
  this.remplirNouvelleBase(ACadre, AZone, LMessage);
  this.remplirTransfert(ACadre, AZone, LMessage);
  this.listerBases(AZone, LMessage);
};

Main.prototype.listerBases = function (AZone, AMessage) {
  var LThis = this;
  var LCategories = Main.cCategoriesBases.map(function (ACategorie) {
    return ACategorie[0];
  });
  this.appeler(AZone, {service: 'GestionFichierBase', operation: 'GetBases', parametres: {ACategories: LCategories}},
    function (AXml) {
      var LDocument = new DOMParser().parseFromString(AXml || '<ROOT/>', 'text/xml');
      Main.cCategoriesBases.forEach(function (ACategorie) {
        var LNoeud = LDocument.getElementsByTagName(ACategorie[0])[0];
        var LBases = LNoeud ? LNoeud.getElementsByTagName('BASE') : [];
        var LTable;
        var LLigne;
        var i;
        AZone.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get(ACategorie[1])));
        LTable = ObjetConnexionConsole.element('table', 'TableJournal');
        LTable.id = 'bases' + ACategorie[0];
        LLigne = LTable.appendChild(ObjetConnexionConsole.element('tr'));
        ['nom', 'date', 'taille'].forEach(function (ACle) {
          LLigne.appendChild(ObjetConnexionConsole.element('th', null, GTraductions.get('pageGestionBases.' + ACle)));
        });
        LLigne.appendChild(ObjetConnexionConsole.element('th'));
        for (i = 0; i < LBases.length; i += 1) {
          LThis.ligneBase(LTable, LBases[i], ACategorie[0], AZone, AMessage);
        }
        AZone.appendChild(LTable);
      });
    });
};

Main.prototype.ligneBase = function (ATable, ABase, ACategorie, AZone, AMessage) {
  var LThis = this;
  var LChemin = Main.texteEnfant(ABase, 'CHEMIN');
  var LNom = LChemin.split('\\').pop();
  var LLigne = ATable.appendChild(ObjetConnexionConsole.element('tr'));
  var LCommandes;
  var LRelister = function () {
    while (AZone.firstChild) {
      AZone.removeChild(AZone.firstChild);
    }
    LThis.listerBases(AZone, AMessage);
  };
  LLigne.className = 'LigneBase';
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, LNom));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null,
    Main.texteEnfant(ABase, 'DATEMODIFICATION').replace('T', ' ').substring(0, 16)));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, Main.texteEnfant(ABase, 'TAILLE')));
  LCommandes = LLigne.appendChild(ObjetConnexionConsole.element('td'));
  if (ACategorie === 'CATBASECOURANTE') {
    LCommandes.appendChild(this.bouton('', GTraductions.get('pageGestionBases.commandeRlbcCasBaseNonChargee'),
      function () {
        LThis.commander(AMessage, {service: 'GestionFichierBase', operation: 'ChargerBase',
          parametres: {ANomBase: LChemin}}, null, LRelister);
      }));
  } else {
    LCommandes.appendChild(this.bouton('', GTraductions.get('pageGestionBases.commandeRlbcCasBaseChargee'),
      function () {
        LThis.commander(AMessage, {service: 'GestionFichierBase', operation: 'RemplacerBaseCourante',
          parametres: {ACheminRelatifBaseCourante: '', ACheminRelatifBaseDeRemplacement: LChemin,
            ACheminRelatifRepertoireSauvegardeBaseCourante: ''}}, null, LRelister);
      }));
  }
  LCommandes.appendChild(this.bouton('', GTraductions.get('zoneBase.commandeRenommer'), function () {
    var LNouveau = window.prompt(GTraductions.get('fenetreNouvelleBase.labelExplicatif'), LNom);
    if (LNouveau) {
      LThis.commander(AMessage, {service: 'GestionFichierBase', operation: 'Renommer',
        parametres: {AInfos: {AncienNom: LChemin, NouveauNom: LNouveau}}}, null, LRelister);
    }
  }));
  if (ACategorie !== 'CATBASECOURANTE') {
    LCommandes.appendChild(this.bouton('', GTraductions.get('pageGestionBases.commandeSupprimer'), function () {
      LThis.commander(AMessage, {service: 'GestionFichierBase', operation: 'SupprimerBase',
        parametres: {ACheminRelatifBase: LChemin}}, null, LRelister);
    }));
  }
};

// A new base: its name, its first date, its working days, its hours a day
// and its time step, proposed by the server (the current base's grid).
Main.prototype.remplirNouvelleBase = function (ACadre, AListe, AMessage) {
  var LThis = this;
  var LBloc = ObjetConnexionConsole.element('div', 'NouvelleBase');
  var LNom = ObjetConnexionConsole.element('input');
  var LDate = ObjetConnexionConsole.element('input');
  var LHeures = ObjetConnexionConsole.element('input');
  var LPas = ObjetConnexionConsole.element('select');
  var LJours = [];
  var LLundi = new Date();
  var LZoneJours;
  var LEtiquette = function (ATexte, AChamp) {
    var LLabel = ObjetConnexionConsole.element('label', null, ATexte + ' ');
    LLabel.appendChild(AChamp);
    return LLabel;
  };
  LBloc.id = 'nouvelleBase';
  LNom.id = 'nomNouvelleBase';
  LDate.id = 'dateNouvelleBase';
  LDate.type = 'date';
  LLundi.setDate(LLundi.getDate() - ((LLundi.getDay() + 6) % 7));
  LDate.value = LLundi.toISOString().substring(0, 10);
  LHeures.id = 'heuresNouvelleBase';
  LHeures.type = 'number';
  LHeures.min = '1';
  LHeures.max = '24';
  LPas.id = 'pasNouvelleBase';
  [[1, 60], [2, 30], [4, 15]].forEach(function (APas) {
    var LOption = ObjetConnexionConsole.element('option', null,
      APas[1] + ' ' + GTraductions.get('fenetreParamNouvelleBase.minutes'));
    LOption.value = String(APas[0]);
    LPas.appendChild(LOption);
  });
  LBloc.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get('zoneNouvelleBase.nouvelleBase')));
  LBloc.appendChild(LEtiquette(GTraductions.get('fenetreParamNouvelleBase.nomNouvelleBase'), LNom));
  LBloc.appendChild(LEtiquette(GTraductions.get('pageGestionBases.date'), LDate));
  LBloc.appendChild(ObjetConnexionConsole.element('p', null,
    GTraductions.get('fenetreParamNouvelleBase.choixJoursOuvres')));
  LZoneJours = LBloc.appendChild(ObjetConnexionConsole.element('div'));
  Main.cJours.forEach(function (AJour) {
    var LCase = ObjetConnexionConsole.element('input');
    LCase.type = 'checkbox';
    LCase.id = 'jour' + AJour[0];
    LJours.push(LCase);
    LZoneJours.appendChild(LEtiquette(GTraductions.get('fenetreParamNouvelleBase.' + AJour[1]), LCase));
  });
  LBloc.appendChild(LEtiquette(GTraductions.get('fenetreParamNouvelleBase.choixPlageHoraire'), LHeures));
  LBloc.appendChild(LEtiquette(GTraductions.get('fenetreParamNouvelleBase.choixPasHoraire'), LPas));
  LBloc.appendChild(this.bouton('creerNouvelleBase', GTraductions.get('zoneNouvelleBase.creer'), function () {
    if (!LNom.value || /[\\/:]/.test(LNom.value)) {
      AMessage.className = 'Reponse Message';
      AMessage.textContent = GTraductions.get('fenetreParamNouvelleBase.nomBaseIncorrect');
      return;
    }
    LThis.commander(AMessage, {service: 'GestionFichierBaseKS', operation: 'NouvelleBaseKS', parametres: {
      ANomNouvelleBase: LNom.value, APremiereDate: LDate.value + 'T00:00:00',
      AParametresGrilleHoraire: {
        JoursOuvres: Main.cJours.map(function (AJour, AIndice) {
          return {JourKS: AJour[0], Ouvre: LJours[AIndice].checked ? 'true' : 'false'};
        }),
        NbHeuresParJour: LHeures.value, NbPlacesParHeure: LPas.value}}}, null, function () {
      while (AListe.firstChild) {
        AListe.removeChild(AListe.firstChild);
      }
      LThis.listerBases(AListe, AMessage);
    });
  }));
  ACadre.appendChild(LBloc);
  this.appeler(AMessage, {service: 'GestionFichierBaseKS', operation: 'GetParametresGrilleHoraire'},
    function (AGrille) {
      var LOuverts = (AGrille.JoursOuvres instanceof Array ? AGrille.JoursOuvres : []);
      LOuverts.forEach(function (AJour, AIndice) {
        if (LJours[AIndice]) {
          LJours[AIndice].checked = AJour.Ouvre === 'true';
        }
      });
      LHeures.value = AGrille.NbHeuresParJour || '10';
      LPas.value = AGrille.NbPlacesParHeure || '2';
    });
};

// A base file sent to the server, kept among the transferred bases.
Main.prototype.remplirTransfert = function (ACadre, AListe, AMessage) {
  var LThis = this;
  var LBloc = ObjetConnexionConsole.element('div', 'Transfert');
  var LFichier = ObjetConnexionConsole.element('input');
  LFichier.type = 'file';
  LFichier.id = 'fichierTransfert';
  LFichier.accept = '.kal,.sauv,.zip';
  LBloc.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get('pageHistorique.upload')));
  LBloc.appendChild(LFichier);
  LBloc.appendChild(this.bouton('transfererBase', GTraductions.get('principal.transfertFichier'), function () {
    var LDonnees = new FormData();
    var LRequete = new XMLHttpRequest();
    if (!LFichier.files || LFichier.files.length === 0) {
      return;
    }
    LDonnees.append('NomFichier', LFichier.files[0].name);
    LDonnees.append('fichier', LFichier.files[0]);
    AMessage.className = 'Reponse';
    AMessage.textContent = GTraductions.get('principal.patience');
    LRequete.open('POST', ObjetSoap.racine() + '/uploadfichier');
    LRequete.onload = function () {
      var LTexte = LRequete.responseText || '';
      if (LRequete.status === 401) {
        LThis.afficherConnexion(GTraductions.get('connexion.Deconnecter'));
        return;
      }
      if (LTexte.substring(0, 2) === '1|') {
        AMessage.textContent = GTraductions.get('upload.succesTransfert');
        while (AListe.firstChild) {
          AListe.removeChild(AListe.firstChild);
        }
        LThis.listerBases(AListe, AMessage);
      } else {
        AMessage.className = 'Reponse Message';
        AMessage.textContent = LTexte.substring(0, 2) === '0|' ? LTexte.substring(2)
          : GTraductions.get('upload.formatReponseIncorrect');
      }
    };
    LRequete.send(LDonnees);
  }));
  ACadre.appendChild(LBloc);
};

// The security settings and the watch of the server, the suspended
// addresses released, and the supervisor's password.
Main.prototype.remplirSecurite = function (ACadre, AZone, AContenu) {
  var LThis = this;
  var LSurveillance = ObjetConnexionConsole.element('div', 'Reponse');
  var LMessage = ObjetConnexionConsole.element('div', 'Reponse');
  var LBloc = ObjetConnexionConsole.element('div', 'MotDePasseSPR');
  var LPasse = ObjetConnexionConsole.element('input');
  var LConfirmation = ObjetConnexionConsole.element('input');
  var LLabel;
  AZone.id = 'parametresSecurite';
  LSurveillance.id = 'surveillanceSecurite';
  LMessage.id = 'messageSecurite';
  ACadre.appendChild(LSurveillance);
  ACadre.appendChild(ObjetConnexionConsole.element('p', null, GTraductions.get('pageSecurite.viderBlackList')));
  ACadre.appendChild(this.bouton('effacerBlackList', GTraductions.get('liste.supprimer'), function () {
    LThis.commander(LMessage, {service: 'ParametresSecurite', operation: 'EffacerBlackList'});
  }));
  LPasse.type = 'password';
  LPasse.id = 'motDePasseSPR';
  LConfirmation.type = 'password';
  LConfirmation.id = 'confirmationMotDePasseSPR';
  LBloc.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get('zoneBase.titreFenetreSaisieMdpSPR')));
  LLabel = LBloc.appendChild(ObjetConnexionConsole.element('label', null,
    GTraductions.get('fenetreSaisieMdpSPR.labelInputSaisieMdp').replace('%d', '8').replace('%d', '32') + ' '));
  LLabel.appendChild(LPasse);
  LLabel = LBloc.appendChild(ObjetConnexionConsole.element('label', null,
    GTraductions.get('fenetreSaisieMdpSPR.labelInputConfirmationMdp') + ' '));
  LLabel.appendChild(LConfirmation);
  LBloc.appendChild(this.bouton('affecterMotDePasseSPR', GTraductions.get('principal.affecter'), function () {
    if (LPasse.value !== LConfirmation.value) {
      LMessage.className = 'Reponse Message';
      LMessage.textContent = GTraductions.get('fenetreSaisieMdpSPR.messageMdpDifferents');
      return;
    }
    LThis.commander(LMessage, {service: 'GestionUtilisateurs', operation: 'SetMotDePasseSPR',
      parametres: {AMotDePasse: LPasse.value}});
  }));
  ACadre.appendChild(LBloc);
  ACadre.appendChild(LMessage);
  this.appeler(AZone, AContenu, function (ATexte) {
    AZone.textContent = ATexte || '';
  });
  this.appeler(LSurveillance, {service: 'ParametresSecurite', operation: 'GetInfosSurveillance'}, function (ATexte) {
    LSurveillance.textContent = ATexte || '';
  });
};

// A row of two cells appended to ATable; its second cell.
Main.ligne = function (ATable, ATitre, AValeur) {
  var LLigne = ATable.appendChild(ObjetConnexionConsole.element('tr'));
  LLigne.appendChild(ObjetConnexionConsole.element('th', null, ATitre));
  return LLigne.appendChild(ObjetConnexionConsole.element('td', null, AValeur));
};

// A connection's state as the console names it.
Main.cEtatsConnexion = {
  SCC_AutoriseModif: 'ConnecteEnModification', SCC_AutoriseModifRestreinte: 'ConnecteEnModification',
  SCC_AutoriseConsult: 'ConnecteEnConsultation', SCC_DemandeInvite: 'consultationTemp'
};

// The connected users: one row per connection, its machine, login, user,
// state, base and time connected, with its command of disconnection.
Main.prototype.remplirConnexions = function (ACadre, AZone, AContenu) {
  var LThis = this;
  var LMessage = ObjetConnexionConsole.element('div', 'Reponse');
  AZone.id = 'clientsConnectes';
  LMessage.id = 'messageConnexions';
  ACadre.appendChild(LMessage);
  this.appeler(AZone, AContenu, function (AClients) {
    var LClients = AClients instanceof Array ? AClients : (AClients ? [AClients] : []);
    var LTable;
    var LLigne;
    var i;
    if (LClients.length === 0) {
      AZone.textContent = GTraductions.get('pageSuiviConnexions.aucunClientConnecte');
      return;
    }
    LTable = ObjetConnexionConsole.element('table', 'TableJournal');
    LTable.id = 'tableConnexions';
    LLigne = LTable.appendChild(ObjetConnexionConsole.element('tr'));
    ['poste', 'code', 'utilisateur', 'etatConnexion', 'base', 'duree', 'deconnecter'].forEach(function (ACle) {
      LLigne.appendChild(ObjetConnexionConsole.element('th', null, GTraductions.get('pageSuiviConnexions.' + ACle)));
    });
    for (i = 0; i < LClients.length; i += 1) {
      LThis.ligneConnexion(LTable, LClients[i], LMessage);
    }
    AZone.appendChild(LTable);
  });
};

Main.prototype.ligneConnexion = function (ATable, AClient, AMessage) {
  var LThis = this;
  var LLigne = ATable.appendChild(ObjetConnexionConsole.element('tr'));
  var LEtat = Main.cEtatsConnexion[AClient.Statut];
  var LDuree = Main.duree(AClient.HeureConnexion, AClient.HeureCourante);
  var LCellule;
  LLigne.className = 'LigneConnexion';
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, AClient.Poste || Main.adresse(AClient)));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, AClient.CodeUtilisateur || ''));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, AClient.NomUtilisateur || ''));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, AClient.ModeExclusif === 'true'
    ? GTraductions.get('pageSuiviConnexions.connecteModeExclusif')
    : GTraductions.get('pageSuiviConnexions.' + (LEtat || 'connexionEnCours'))));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, AClient.StrBaseDemandee || ''));
  LLigne.appendChild(ObjetConnexionConsole.element('td', null, LDuree));
  LCellule = LLigne.appendChild(ObjetConnexionConsole.element('td'));
  if (AClient.Protocole === 'GP_Tcp') {
    LCellule.appendChild(this.bouton('deconnecter' + AClient.IdentConnexion,
      GTraductions.get('pageSuiviConnexions.deconnecter'), function () {
        LThis.commander(AMessage, {service: 'PublicationServeur', operation: 'DeconnecterClient',
          parametres: {AParam: {IdentClient: AClient.IdentConnexion,
            StrUtilisateur: AClient.NomUtilisateur || AClient.CodeUtilisateur || AClient.Poste || ''}}});
      }));
  }
};

// A connection's IPv4 address (in host order) and port, for a machine without a name.
Main.adresse = function (AClient) {
  var LAdresse = parseInt(AClient.AdresseIp, 10) || 0;
  return [LAdresse >>> 24, (LAdresse >>> 16) & 255, (LAdresse >>> 8) & 255, LAdresse & 255].join('.') + ':' +
    (AClient.PortTcp || '');
};

// The time between two xsd:dateTime texts, as hours and minutes.
Main.duree = function (ADebut, AFin) {
  var LMinutes = Math.max(0, Math.round((Date.parse(AFin) - Date.parse(ADebut)) / 60000));
  if (isNaN(LMinutes)) {
    return '';
  }
  return Math.floor(LMinutes / 60) + ' h ' + ('0' + (LMinutes % 60)).slice(-2);
};

// Calls AContenu's operation; its value goes to ASurValeur, its fault into
// AZone, a lapsed session back to the login screen.
Main.prototype.appeler = function (AZone, AContenu, ASurValeur) {
  var LThis = this;
  ObjetSoap.appeler(AContenu.service, AContenu.operation, AContenu.parametres, function (AReponse) {
    if (AReponse.statut === 401) {
      LThis.afficherConnexion(GTraductions.get('connexion.Deconnecter'));
      return;
    }
    AZone.textContent = '';
    if (AReponse.faute !== undefined) {
      AZone.className = 'Reponse Message';
      AZone.textContent = AReponse.faute;
    } else {
      ASurValeur(AReponse.valeur);
    }
  });
};

Main.prototype.remplirDemarrage = function (ACadre) {
  var i;
  var j;
  var LEtapes;
  this.remplirEtat(ACadre);
  for (i = 0; i < Main.cEtapesDemarrage.length; i += 1) {
    LEtapes = Main.cEtapesDemarrage[i];
    ACadre.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get('pageDemarrage.' + LEtapes[0])));
    for (j = 1; j < LEtapes.length; j += 1) {
      ACadre.appendChild(ObjetConnexionConsole.element('p', null, GTraductions.get('pageDemarrage.' + LEtapes[j])));
    }
  }
};

// A value of an answer as text: a record as its fields, an array as its items.
Main.prototype.afficherValeur = function (AZone, AValeur) {
  var LListe;
  var LCle;
  var i;
  if (AValeur === null || typeof AValeur !== 'object') {
    AZone.appendChild(document.createTextNode(AValeur === null ? '' : String(AValeur)));
    return;
  }
  LListe = ObjetConnexionConsole.element('ul');
  if (AValeur instanceof Array) {
    for (i = 0; i < AValeur.length; i += 1) {
      this.afficherValeur(LListe.appendChild(ObjetConnexionConsole.element('li')), AValeur[i]);
    }
  } else {
    for (LCle in AValeur) {
      if (Object.prototype.hasOwnProperty.call(AValeur, LCle)) {
        this.afficherValeur(LListe.appendChild(ObjetConnexionConsole.element('li', null, LCle + ' : ')), AValeur[LCle]);
      }
    }
  }
  AZone.appendChild(LListe);
};

// The administration journal's events (its text answer read as XML): date and message, newest first.
Main.prototype.remplirJournal = function (ACadre, AContenu) {
  var LZone = ObjetConnexionConsole.element('div', 'Reponse', GTraductions.get('principal.patience'));
  LZone.id = 'journalAdmin';
  ACadre.appendChild(LZone);
  this.appeler(LZone, AContenu, function (AValeur) {
    var LDocument;
    var LEvenements;
    var LTable;
    var LLigne;
    var i;
    LDocument = new DOMParser().parseFromString(AValeur || '<ROOT/>', 'text/xml');
    LEvenements = LDocument.getElementsByTagName('EVENT');
    if (LEvenements.length === 0) {
      LZone.textContent = GTraductions.get('pageHistorique.aucunEvenement');
      return;
    }
    LTable = ObjetConnexionConsole.element('table', 'TableJournal');
    LLigne = LTable.appendChild(ObjetConnexionConsole.element('tr'));
    LLigne.appendChild(ObjetConnexionConsole.element('th', null, GTraductions.get('pageHistorique.date')));
    LLigne.appendChild(ObjetConnexionConsole.element('th', null, GTraductions.get('pageHistorique.evenement')));
    for (i = LEvenements.length - 1; i >= 0; i -= 1) {
      LLigne = LTable.appendChild(ObjetConnexionConsole.element('tr'));
      if (Main.texteEnfant(LEvenements[i], 'STATUT') !== '0') {
        LLigne.className = 'Message';
      }
      LLigne.appendChild(ObjetConnexionConsole.element('td', null,
        Main.texteEnfant(LEvenements[i], 'DATE').replace('T', ' ').substring(0, 19)));
      LLigne.appendChild(ObjetConnexionConsole.element('td', null, Main.texteEnfant(LEvenements[i], 'MESSAGE')));
    }
    LZone.appendChild(LTable);
  });
};

Main.texteEnfant = function (AElement, ANom) {
  var LEnfant = AElement.getElementsByTagName(ANom)[0];
  return LEnfant ? LEnfant.textContent : '';
};

// The current base: its state, its file (coded), the server's version, and
// the commands that put it into service or stop it.
Main.prototype.remplirEtat = function (ACadre) {
  var LThis = this;
  var LBloc = ObjetConnexionConsole.element('div', 'BaseCourante');
  var LZone = ObjetConnexionConsole.element('div', 'Reponse', GTraductions.get('principal.patience'));
  var LCommandes = ObjetConnexionConsole.element('div', 'Commandes');
  var LMessage = ObjetConnexionConsole.element('div', 'Reponse');
  LBloc.id = 'etatServeur';
  LBloc.appendChild(ObjetConnexionConsole.element('h2', null, GTraductions.get('objetBaseCourante.baseCourante')));
  LBloc.appendChild(LZone);
  LBloc.appendChild(LCommandes);
  LBloc.appendChild(LMessage);
  ACadre.appendChild(LBloc);
  LCommandes.appendChild(this.bouton('mettreEnService', GTraductions.get('zoneBase.mettreEnService'), function () {
    LThis.commander(LMessage, {service: 'PublicationServeur', operation: 'MettreEnService',
      parametres: {AContexte: ''}}, LZone);
  }));
  LCommandes.appendChild(this.bouton('arreterMiseEnService', GTraductions.get('zoneBase.arreterServeur'), function () {
    LThis.commander(LMessage, {service: 'PublicationServeur', operation: 'ArreterMiseEnService',
      parametres: {AContexte: ''}}, LZone);
  }));
  this.lireEtat(LZone);
};

Main.prototype.bouton = function (AId, ATexte, ASurClic) {
  var LBouton = ObjetConnexionConsole.element('button', 'Commande', ATexte);
  LBouton.id = AId;
  LBouton.type = 'button';
  LBouton.onclick = ASurClic;
  return LBouton;
};

Main.prototype.commander = function (AMessage, AContenu, AZoneEtat, AApres) {
  var LThis = this;
  AMessage.className = 'Reponse';
  AMessage.textContent = GTraductions.get('principal.patience');
  this.appeler(AMessage, AContenu, function () {
    AMessage.textContent = GTraductions.get('zoneBase.messageSucces');
    if (AZoneEtat) {
      LThis.lireEtat(AZoneEtat);
    }
    if (AApres) {
      AApres();
    }
  });
};

Main.prototype.lireEtat = function (AZone) {
  var LThis = this;
  this.appeler(AZone, {service: 'EtatServeur', operation: 'GetInfosEtatServeur'}, function (AEtat) {
    var LVersion;
    var LEtat = ObjetConnexionConsole.element('div', 'EtatBase', GTraductions.get(
      AEtat.Actif === 'true' ? 'objetBaseCourante.enService' : 'objetBaseCourante.horsService'));
    LEtat.id = 'etatBase';
    AZone.appendChild(LEtat);
    AZone.appendChild(ObjetConnexionConsole.element('div', 'NomBase', AEtat.BaseChargee === 'true'
      ? AEtat.NomBaseChargee : GTraductions.get('objetBaseCourante.aucune')));
    LVersion = ObjetConnexionConsole.element('div', 'Version');
    LVersion.id = 'versionServeur';
    AZone.appendChild(LVersion);
    LThis.appeler(LVersion, {service: 'EtatServeur', operation: 'GetInfosVersion'}, function (AVersion) {
      LVersion.textContent = [AVersion.NoVersion, AVersion.NoSousVersion, AVersion.NoRelease,
        AVersion.NoSousRelease].join('.') + ' (' + AVersion.Millesime + ')';
    });
  });
};
