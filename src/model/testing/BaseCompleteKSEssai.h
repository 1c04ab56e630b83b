// A whole planning base end to end, for tests and fuzz targets, always over
// the registration list of the stored tables (TablesKS()), so that a table
// joins as soon as its line has an instanciator:
//  - TStandBaseCompleteKS: the whole-base stand (NetBaseKSEssai.h) whose
//    persisted base gives its in-memory base, as its local proxies, the
//    stand-in services the stored tables' initial-rows managers and
//    converters call (StockageEssai.h's fakes; the business services are not
//    in this program);
//  - NombresArticlesKS: the rows of every table a base registers, by
//    registered name;
//  - DecouperFichierKS / RecomposerFichierKS: a base file cut into its head,
//    parameter section and data items, and put back together;
//  - FichierAnterieurKS: a base file of an older data version, written by a
//    base at that version (its tables empty, so that no older layout is ever
//    asked to write), then every table of the list that the version holds
//    and whose descriptor is written given one row in the stored layout its
//    descriptor declares for that version: a record of default fields whose
//    Ident is 1 (every stored table's record starts with its Ident).
// Only tests and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <QMap>
#include <cstring>
#include <vector>

#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/interfaces/ServiceKS_AutorisationProfesseur.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/stockage/EnregistrementStocke.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks::essai {

// The stand-in services, kept alive as long as the base that calls them.
struct TServicesBaseCompleteKS {
  explicit TServicesBaseCompleteKS(TBaseXiKS* ABase)
      : Civilite(Nouveau<TServiceCiviliteEssai>(ABase->XiCivilite())),
        Entete(Nouveau<TServiceEnteteEssai>(ABase->XiEntete())),
        Authentifiant(Nouveau<TServiceAuthentifiantEssai>(ABase->XiAuthentifiant(), false)),
        Publication(Nouveau<TServicePublicationSurInternetEssai>(ABase->XiPublicationSurInternet())),
        Calendrier(Nouveau<TServiceCalendrierEssai>(ABase->XiCalendrier())),
        Periode(Nouveau<TServicePeriodeEssai>(ABase->XiPeriode())),
        StatutProfesseur(Nouveau<TServiceStatutProfesseurEssai>(ABase->XiStatutProfesseur())),
        Famille(Nouveau<TServiceFamilleEssai>(ABase->XiFamille())),
        SousFamille(Nouveau<TServiceSousFamilleEssai>(ABase->XiSousFamille())),
        AutorisationProfesseur(Nouveau<TServiceAutorisationProfesseurEssai>(ABase->XiAutorisationProfesseur())),
        Ponderation(Nouveau<TServicePonderationEssai>(ABase->XiPonderation())),
        FichierExterne(Nouveau<TServiceFichierExterneEssai>()),
        Administration(Nouveau<TServiceSynchronisationPersonnelEssai>()),
        ModeleCours(Nouveau<TServiceModeleCoursEssai>(ABase)),
        TypologieCours(Nouveau<TServiceTypologieCoursEssai>(ABase->XiTypologieCours())),
        CalendrierNotation(Nouveau<TServiceCalendrierNotationEssai>(ABase)),
        Decision(Nouveau<TServiceDecisionEssai>(ABase->XiDecision())),
        AvantageEnNature(Nouveau<TServiceAvantageEnNatureEssai>(ABase->XiAvantageEnNature())) {}

  // A new list of proxies over these services; without the stand-in of the
  // users' administration when not AAvecAdministration (a test above the
  // model gives the real one).
  std::unique_ptr<TListeProxiesServicesInvocables> Proxies(bool AAvecAdministration = true) const {
    auto liste = std::make_unique<TListeProxiesServicesInvocables>();
    InstallerServiceEssai<IServiceCivilite>(*liste, Civilite.get());
    InstallerServiceEssai<IServiceEntete>(*liste, Entete.get());
    InstallerServiceEssai<IServiceAuthentifiant>(*liste, Authentifiant.get());
    InstallerServiceEssai<IServicePublicationSurInternet>(*liste, Publication.get());
    InstallerServiceEssai<IServiceCalendrier>(*liste, Calendrier.get());
    InstallerServiceEssai<IServicePeriode>(*liste, Periode.get());
    InstallerServiceEssai<IServiceStatutProfesseur>(*liste, StatutProfesseur.get());
    InstallerServiceEssai<IServiceFamille>(*liste, Famille.get());
    InstallerServiceEssai<IServiceSousFamille>(*liste, SousFamille.get());
    InstallerServiceEssai<IServiceAutorisationProfesseur>(*liste, AutorisationProfesseur.get());
    InstallerServiceEssai<IServicePonderation>(*liste, Ponderation.get());
    InstallerServiceEssai<IServiceFichierExterne>(*liste, FichierExterne.get());
    if (AAvecAdministration) InstallerServiceEssai<IServiceAdministreUtilisateur>(*liste, Administration.get());
    InstallerServiceEssai<IServiceModeleCours>(*liste, ModeleCours.get());
    InstallerServiceEssai<IServiceTypologieCours>(*liste, TypologieCours.get());
    InstallerServiceEssai<IServiceCalendrierNotation>(*liste, CalendrierNotation.get());
    InstallerServiceEssai<IServiceDecision>(*liste, Decision.get());
    InstallerServiceEssai<IServiceAvantageEnNature>(*liste, AvantageEnNature.get());
    return liste;
  }

  Ptr<TServiceCiviliteEssai> Civilite;
  Ptr<TServiceEnteteEssai> Entete;
  Ptr<TServiceAuthentifiantEssai> Authentifiant;
  Ptr<TServicePublicationSurInternetEssai> Publication;
  Ptr<TServiceCalendrierEssai> Calendrier;
  Ptr<TServicePeriodeEssai> Periode;
  Ptr<TServiceStatutProfesseurEssai> StatutProfesseur;
  Ptr<TServiceFamilleEssai> Famille;
  Ptr<TServiceSousFamilleEssai> SousFamille;
  Ptr<TServiceAutorisationProfesseurEssai> AutorisationProfesseur;
  Ptr<TServicePonderationEssai> Ponderation;
  Ptr<TServiceFichierExterneEssai> FichierExterne;
  Ptr<TServiceSynchronisationPersonnelEssai> Administration;
  Ptr<TServiceModeleCoursEssai> ModeleCours;
  Ptr<TServiceTypologieCoursEssai> TypologieCours;
  Ptr<TServiceCalendrierNotationEssai> CalendrierNotation;
  Ptr<TServiceDecisionEssai> Decision;
  Ptr<TServiceAvantageEnNatureEssai> AvantageEnNature;
};

struct TStandBaseCompleteKS {
  explicit TStandBaseCompleteKS(const TypeVersion& AVersionProgramme = VersionProgrammeKSEssai())
      : Stand(true, AVersionProgramme), Services(Stand.Base.Base.get()) {
    Stand.NetBase->SetProxiesLocaux(Services.Proxies());
  }
  // The base goes before the services it calls.
  ~TStandBaseCompleteKS() { Stand.NetBase.reset(); }
  TStandBaseCompleteKS(const TStandBaseCompleteKS&) = delete;
  TStandBaseCompleteKS& operator=(const TStandBaseCompleteKS&) = delete;

  TNetBaseKSComplete& NetBase() const { return *Stand.NetBase; }
  TBaseXiKS* Base() const { return Stand.Base.Base.get(); }

  TStandNetBaseKS Stand;
  TServicesBaseCompleteKS Services;
};

// The rows of each table ABase registers with an in-memory table (the
// tables stood in for have none), by registered name.
inline QMap<QString, int32_t> NombresArticlesKS(const TNetBaseKS& ABase) {
  QMap<QString, int32_t> nombres;
  for (const TLigneTableKS& ligne : TablesKS())
    if (TNetXi* descripteur = ABase.NetTableKS(ligne.Rang); descripteur && descripteur->Table())
      nombres.insert(QString::fromLatin1(ligne.NomInscrit), descripteur->Table()->NombreArticles());
  return nombres;
}

// A base file cut into pieces (NetDatabaseFormatter.h): everything up to the
// parameter section's size, the parameter section, then each data item.
struct TDonneeFichierKS {
  QByteArray Nom, Classe, Contenu;
};
struct TFichierDecoupeKS {
  QByteArray Tete;        // up to "PARAM" included
  QByteArray Parametres;  // the parameter section's bytes
  std::vector<TDonneeFichierKS> Donnees;
  QByteArray Reste;  // what follows the last item (commands)
  bool Valide = false;
};

inline TFichierDecoupeKS DecouperFichierKS(const QByteArray& AOctets) {
  TFichierDecoupeKS f;
  const auto entier = [&](qsizetype APosition) -> qsizetype {
    if (APosition < 0 || APosition + 4 > AOctets.size()) return -1;
    int32_t n = 0;
    std::memcpy(&n, AOctets.constData() + APosition, 4);
    return n;
  };
  const QByteArray param = QByteArray::fromHex("05000000") + "PARAM";
  qsizetype position = AOctets.indexOf(param);
  if (position < 0) return f;
  position += param.size();
  f.Tete = AOctets.left(position);
  const qsizetype tailleParametres = entier(position);
  if (tailleParametres < 0 || position + 4 + tailleParametres > AOctets.size()) return f;
  f.Parametres = AOctets.mid(position + 4, tailleParametres);
  position += 4 + tailleParametres;
  const auto texte = [&](QByteArray& AValeur) {
    const qsizetype n = entier(position);
    if (n < 0 || position + 4 + n > AOctets.size()) return false;
    AValeur = AOctets.mid(position + 4, n);
    position += 4 + n;
    return true;
  };
  while (position + 8 <= AOctets.size() && AOctets.mid(position, 8) == QByteArray::fromHex("04000000") + "DATA") {
    position += 8;
    TDonneeFichierKS d;
    if (!texte(d.Nom) || !texte(d.Classe) || !texte(d.Contenu)) return f;
    f.Donnees.push_back(std::move(d));
  }
  f.Reste = AOctets.mid(position);
  f.Valide = true;
  return f;
}

inline QByteArray RecomposerFichierKS(const TFichierDecoupeKS& AFichier) {
  const auto entier = [](QByteArray& AOctets, qsizetype AValeur) {
    const int32_t n = int32_t(AValeur);
    AOctets.append(reinterpret_cast<const char*>(&n), 4);
  };
  const auto texte = [&](QByteArray& AOctets, const QByteArray& AValeur) {
    entier(AOctets, AValeur.size());
    AOctets.append(AValeur);
  };
  QByteArray octets = AFichier.Tete;
  texte(octets, AFichier.Parametres);
  for (const TDonneeFichierKS& d : AFichier.Donnees) {
    texte(octets, "DATA");
    texte(octets, d.Nom);
    texte(octets, d.Classe);
    texte(octets, d.Contenu);
  }
  return octets + AFichier.Reste;
}

// One record of ADescripteur's stored layout, its fields at their defaults
// and its Ident AIdent; empty when the descriptor's records are not stored
// records.
inline QByteArray EnregistrementParDefautKS(TNetXi* ADescripteur, uint32_t AIdent) {
  const Ptr<ISerialisateurParametre> serialisateur = ADescripteur->CreerSerialisateurEnregistrement(false);
  auto* stocke = dynamic_cast<TSerialisateurEnregistrementStocke*>(serialisateur.get());
  if (!stocke) return {};
  TConteneurParametre* valeur = stocke->CreerConteneur(QStringLiteral("essai"));
  std::memcpy(valeur->AdresseValeur(), &AIdent, sizeof AIdent);  // the first field, at offset 0
  std::vector<uint8_t> octets;
  stocke->Disposition().Ecrire(valeur->AdresseValeur(), TypeEncodageFormateur::UTF8, octets);
  stocke->DetruireConteneur(valeur, true);
  return QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
}

// The older file (see the header) of data version AVersion, written by a
// program of that version.
inline QByteArray FichierAnterieurKS(const TypeVersion& AVersion) {
  TStandNetBaseKS ecrivain(true, AVersion);
  for (const TLigneTableKS& ligne : TablesKS())
    if (TNetXi* descripteur = ecrivain.NetBase->NetTableKS(ligne.Rang); descripteur && descripteur->Table())
      descripteur->Table()->Vider();
  TFichierDecoupeKS fichier = DecouperFichierKS(OctetsFluxEssai(*ecrivain.NetBase));
  for (TDonneeFichierKS& donnee : fichier.Donnees) {
    const QString nom = QString::fromUtf8(donnee.Nom);
    for (const TLigneTableKS& ligne : TablesKS()) {
      if (!ligne.Instancier || nom != QString::fromLatin1(ligne.NomInscrit)) continue;
      TNetXi* descripteur = ecrivain.NetBase->NetTableKS(ligne.Rang);
      if (!descripteur) break;
      const QByteArray enregistrement = EnregistrementParDefautKS(descripteur, 1);
      if (enregistrement.isEmpty()) break;
      const uint32_t tete[3] = {1, 1, MarqueurArticleEcrit};  // ident counter, one row, its marker
      donnee.Contenu = QByteArray(reinterpret_cast<const char*>(tete), sizeof tete) + enregistrement;
      break;
    }
  }
  return RecomposerFichierKS(fichier);
}

}  // namespace ks::essai
