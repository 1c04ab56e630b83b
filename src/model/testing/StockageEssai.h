// Test stand of the planning's stored tables: a persisted base over a test
// planning base that registers every table of the list its data version
// holds, a civilities' service that creates rows in the table (and a
// letterheads' one, TServiceEnteteEssai, and an authenticators' one,
// TServiceAuthentifiantEssai, that tests install), and the SQL
// export harness (declarations in registration order, structures by the
// in-memory table's class name, foreign keys in a second pass, then the rows)
// whose texts table tests compare with a golden text.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <set>
#include <span>

#include <QRegularExpression>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "database/distant/ResultatsTableau.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_AutorisationProfesseur.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/interfaces/ServiceKS_Entete.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/interfaces/ServiceKS_LettreType.h"
#include "model/interfaces/ServiceKS_MaquetteBulletin.h"
#include "model/interfaces/ServiceKS_MaquetteReleve.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/interfaces/ServiceKS_SMSType.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/parametres/TempsGrille.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/ServiceKS_AdministreUtilisateur_Refus.h"
#include "model/testing/ServiceKS_Authentifiant_Refus.h"
#include "model/testing/ServiceKS_AutorisationProfesseur_Refus.h"
#include "model/testing/ServiceKS_AvantageEnNature_Refus.h"
#include "model/testing/ServiceKS_CalendrierNotation_Refus.h"
#include "model/testing/ServiceKS_Calendrier_Refus.h"
#include "model/testing/ServiceKS_Civilite_Refus.h"
#include "model/testing/ServiceKS_Decision_Refus.h"
#include "model/testing/ServiceKS_Entete_Refus.h"
#include "model/testing/ServiceKS_Famille_Refus.h"
#include "model/testing/ServiceKS_FichierExterne_Refus.h"
#include "model/testing/ServiceKS_LettreType_Refus.h"
#include "model/testing/ServiceKS_MaquetteBulletin_Refus.h"
#include "model/testing/ServiceKS_MaquetteReleve_Refus.h"
#include "model/testing/ServiceKS_MatiereCursus_Refus.h"
#include "model/testing/ServiceKS_ModeleCours_Refus.h"
#include "model/testing/ServiceKS_Periode_Refus.h"
#include "model/testing/ServiceKS_Ponderation_Refus.h"
#include "model/testing/ServiceKS_PublicationSurInternet_Refus.h"
#include "model/testing/ServiceKS_RessourceCursus_Refus.h"
#include "model/testing/ServiceKS_SMSType_Refus.h"
#include "model/testing/ServiceKS_SousFamille_Refus.h"
#include "model/testing/ServiceKS_StatutProfesseur_Refus.h"
#include "model/testing/ServiceKS_TypologieCours_Refus.h"
#include "model/utilisateurs/IdentsBaseUtilisateurs.h"

namespace ks::essai {

class TNetBaseKSEssai : public TNetBaseTrans {
  KS_CLASSE(TNetBaseKSEssai, TNetBaseTrans)
 public:
  using TNetBaseTrans::TNetBaseTrans;
  std::array<TNetXi*, 152> Descripteurs{};
  void CreerNetDonnees() override { InstancierTablesKS(this, Descripteurs); }
};

// Creates the civility in the table; refuses the names in Refuses.
class TServiceCiviliteEssai : public TObjetInterfacable, public TRefusEssai<IServiceCivilite> {
  KS_CLASSE(TServiceCiviliteEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  explicit TServiceCiviliteEssai(TXiCivilite* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ANom, uint32_t& ANumeroCree) override {
    Appels << ANom;
    ANumeroCree = 0;
    if (Refuses.contains(ANom)) throw Exception(QStringLiteral("refusé"));
    TypeCivilite r;
    FTable->InitialiserNouvelArticle(r);
    r.Nom = ANom;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiCivilite* FTable;
};

// The letterheads' service: rows created and rewritten in the table; refuses when asked.
class TServiceEnteteEssai : public TObjetInterfacable, public TRefusEssai<IServiceEntete> {
  KS_CLASSE(TServiceEnteteEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEntete)
 public:
  explicit TServiceEnteteEssai(TXiEntete* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Refuser = false;
  QStringList Appels;
  void CreerSurModele(const TypeEntete& AEntete, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("CreerSurModele %1").arg(AEntete.Libelle);
    ANumeroCree = 0;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeEntete e = AEntete;
    ANumeroCree = FTable->CreerArticle(e);
  }
  void ModifierSurModele(uint32_t ANumeroEntete, const TypeEntete& AEntete) override {
    Appels << QStringLiteral("ModifierSurModele %1").arg(ANumeroEntete);
    FTable->ModifierArticle(ANumeroEntete, &AEntete);
  }

 private:
  TXiEntete* FTable;
};

// The authenticators' service: records every call (logins and passwords in
// clear); a created login becomes a row of the logins' table, added as it
// is, so that the next unique login sees it; refuses when asked.
class TServiceAuthentifiantEssai : public TObjetInterfacable, public TRefusEssai<IServiceAuthentifiant> {
  KS_CLASSE(TServiceAuthentifiantEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAuthentifiant)
 public:
  explicit TServiceAuthentifiantEssai(TXiAuthentifiant* ATable, bool ANoter = true)
      : TObjetInterfacable(true), FTable(ATable), FNoter(ANoter) {}
  struct TAppel {
    uint32_t Individu;
    TypeGenreConnexion Connexion;
    TypeGenreAuthentifiant Genre;
    QString Login;
    QString MotDePasse;
  };
  std::vector<TAppel> Appels;
  std::vector<uint32_t> Masques;
  bool Refuser = false;

  void Creer(uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion, TypeGenreAuthentifiant AGenreAuthentifiant,
             const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse, uint32_t& ANumeroCree) override {
    ANumeroCree = 0;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    if (FNoter)
      Appels.push_back({ANumeroIndividu, AGenreConnexion, AGenreAuthentifiant, ALogin.GetValeurEnClair(),
                        AMotDePasse.GetValeurEnClair()});
    TypeAuthentifiant a;
    FTable->InitialiserNouvelArticle(a);
    a.Ident = FTable->DernierIdent() + 1;
    FTable->SetDernierIdent(a.Ident);
    a.NumeroIndividu = ANumeroIndividu;
    a.GenreConnexion = AGenreConnexion;
    a.GenreAuthentifiant = AGenreAuthentifiant;
    a.Login = ALogin;
    a.MotDePasse = AMotDePasse;
    ANumeroCree = FTable->Ajouter(a);
  }
  void ModifierMasquerMotDePasse(uint32_t ANumeroAuthentifiant, bool AMasquer) override {
    if (FNoter && AMasquer) Masques.push_back(ANumeroAuthentifiant);
  }

 private:
  TXiAuthentifiant* FTable;
  bool FNoter;  // false: nothing recorded (benchmarks)
};

// The web-publication service over its table, with the service's own rules:
// Creer adds the row (ValeurParDefaut = AValeur); ModifierValeur writes only
// when the value or the flag differs (ValeurParDefaut too when AModifie is
// false); ModifierPublie only when Publie differs (then Modifie := AModifie);
// Supprimer deletes an existing row (the table refuses a row that is still a
// parent). Counts each call, the writes apart; refuses the names in
// RefusesCreer and the rows in RefusesSupprimer.
class TServicePublicationSurInternetEssai : public TObjetInterfacable, public TRefusEssai<IServicePublicationSurInternet> {
  KS_CLASSE(TServicePublicationSurInternetEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePublicationSurInternet)
 public:
  explicit TServicePublicationSurInternetEssai(TXiPublicationSurInternet* ATable)
      : TObjetInterfacable(true), FTable(ATable) {}
  QStringList RefusesCreer;
  std::vector<uint32_t> RefusesSupprimer;
  int32_t Appels = 0;
  int32_t Ecritures = 0;
  int32_t Creations = 0;
  int32_t Suppressions = 0;

  void Creer(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice, const QString& AValeur,
             TypeHttpVariable ATypeVariable, uint32_t& ANumeroCree, bool APublie, bool AModifie) override {
    ++Appels;
    ANumeroCree = 0;
    if (RefusesCreer.contains(ANom)) throw Exception(QStringLiteral("refusé"));
    TypePublicationSurInternet r;
    FTable->InitialiserNouvelArticle(r);
    r.IdentPere = AIdentPere;
    r.Nom = ANom;
    r.Indice = AIndice;
    r.Valeur = AValeur;
    r.ValeurParDefaut = AValeur;
    r.TypeVariable = ATypeVariable;
    r.Publie = APublie;
    r.Modifie = AModifie;
    ANumeroCree = FTable->CreerArticle(r);
    ++Ecritures;
    ++Creations;
  }
  void ModifierValeur(uint32_t ANumero, const QString& AValeur, bool AModifie) override {
    ++Appels;
    TypePublicationSurInternet r = FTable->Lire(ANumero);
    if (r.Valeur == AValeur && bool(r.Modifie) == AModifie) return;
    r.Valeur = AValeur;
    if (!AModifie) r.ValeurParDefaut = AValeur;
    r.Modifie = AModifie;
    FTable->ModifierArticle(ANumero, &r);
    ++Ecritures;
  }
  void ModifierIndice(uint32_t ANumero, uint32_t AIndice) override {
    ++Appels;
    TypePublicationSurInternet r = FTable->Lire(ANumero);
    if (r.Indice == AIndice) return;
    r.Indice = AIndice;
    FTable->ModifierArticle(ANumero, &r);
    ++Ecritures;
  }
  void ModifierPublie(uint32_t ANumero, bool APublie, bool AModifie) override {
    ++Appels;
    TypePublicationSurInternet r = FTable->Lire(ANumero);
    if (bool(r.Publie) == APublie) return;
    r.Publie = APublie;
    r.Modifie = AModifie;
    FTable->ModifierArticle(ANumero, &r);
    ++Ecritures;
  }
  void Supprimer(uint32_t ANumero) override {
    ++Appels;
    if (std::find(RefusesSupprimer.begin(), RefusesSupprimer.end(), ANumero) != RefusesSupprimer.end())
      throw Exception(QStringLiteral("refusé"));
    FTable->ControlerArticleExiste(ANumero);
    if (!FTable->SupprimerArticle(ANumero)) throw Exception(QStringLiteral("refusé"));
    ++Ecritures;
    ++Suppressions;
  }

 private:
  TXiPublicationSurInternet* FTable;
};

// A row of table X of ident AIdent added as it is (no reference checked),
// AModifier applied first; its article number.
template <class X, class F>
uint32_t AjouterBrutEssai(X* ATable, uint32_t AIdent, F AModifier) {
  std::remove_cvref_t<decltype(ATable->Lire(0))> r;
  ATable->InitialiserNouvelArticle(r);
  AModifier(r);
  r.Ident = AIdent;
  if (AIdent > ATable->DernierIdent()) ATable->SetDernierIdent(AIdent);
  return ATable->Ajouter(r);
}
// The same with every field at its default.
template <class X>
uint32_t AjouterBrutEssai(X* ATable, uint32_t AIdent) {
  return AjouterBrutEssai(ATable, AIdent, [](auto&) {});
}

// A planning base with its persisted base at a data version.
struct TStandStockage {
  test::TBaseKSTest Base;
  TListeProxiesServicesInvocables Proxies;
  Ptr<TServiceCiviliteEssai> ServiceCivilite = Nouveau<TServiceCiviliteEssai>(Base->XiCivilite());
  Detenu<TNetBaseKSEssai> NetBase;

  explicit TStandStockage(const TypeVersion& AVersion) {
    NetBase = NouveauDetenu<TNetBaseKSEssai>(0, nullptr, nullptr, 0u, Base.Base.get());
    // After the persisted base, which gives the base its own lists when it binds it.
    Base->SetListeProxies(&Proxies);
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCivilite::IID);
    proxy->SetImplementation(static_cast<IServiceCivilite*>(ServiceCivilite.get()));
    Proxies.AjouterProxy(proxy.get());
    NetBase->SetVersions(AVersion, false);
  }
  ~TStandStockage() {
    NetBase.reset();
    Base->SetListeProxies(nullptr);
  }
  TNetXi* Descripteur(const char* ANom) const {
    return dynamic_cast<TNetXi*>(NetBase->GetNetDonneeParNom(QString::fromLatin1(ANom)));
  }
};

// The SQL export's declarations of every descriptor of ABase, in
// registration order: table, columns, primary key, indexes, foreign keys.
inline QString DeclarationsSQL(TNetBase& ABase) {
  QStringList lignes;
  std::vector<std::pair<TNetXi*, std::unique_ptr<TStructureTable>>> structures;
  QHash<QString, TStructureTable*> parClasse;
  for (int32_t i = 0; i < ABase.NombreNetTables(); ++i) {
    TNetXi* descripteur = ABase.GetNetTableParNum(i);
    const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(descripteur));
    if (!gestion) continue;
    auto structure = std::make_unique<TStructureTable>(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
    if (!gestion->DeclarerStructureSQL(*structure)) continue;
    parClasse.insert(descripteur->NomClasseTable(), structure.get());
    structures.emplace_back(descripteur, std::move(structure));
  }
  for (auto& [descripteur, structure] : structures)
    if (const auto fk = Supports<IGestionStructureClesEtrangeres>(static_cast<IInterface*>(descripteur)))
      fk->DeclarerClesEtrangeres(*structure, parClasse);
  auto noms = [](auto* AObjet) {
    QStringList n;
    for (int32_t c = 0; c < AObjet->NombreChamps(); ++c) n << AObjet->GetChamp(c)->Nom();
    return n.join(QStringLiteral(", "));
  };
  for (auto& [descripteur, s] : structures) {
    lignes << QStringLiteral("TABLE %1 (%2)").arg(s->NomTable(), descripteur->NomClasseTable());
    for (int32_t c = 0; c < s->NombreChamps(); ++c)
      lignes << QStringLiteral("  %1 %2").arg(s->GetChampDepuisIndex(c)->Nom(), s->GetChampDepuisIndex(c)->GetDeclaration());
    if (s->ContraintePK()) lignes << QStringLiteral("  PK %1 (%2)").arg(s->ContraintePK()->Nom(), noms(s->ContraintePK()));
    for (int32_t x = 0; x < s->NombreIndex(); ++x)
      lignes << QStringLiteral("  INDEX %1%2 (%3)")
                    .arg(s->Index(x)->Nom(), s->Index(x)->Unique() ? QStringLiteral(" UNIQUE") : QString(),
                         noms(s->Index(x)));
    for (int32_t f = 0; f < s->NombreContraintesFK(); ++f) {
      const TStructureContrainteFK* fk = s->ContrainteFK(f);
      lignes << QStringLiteral("  FK %1 (%2) -> %3 (%4)")
                    .arg(fk->Nom(), fk->Champ()->Nom(), fk->TableFK()->NomTable(), fk->ChampFK()->Nom());
    }
  }
  return lignes.join('\n');
}

// The rows of ADescripteur's table as the export fills them, one line per
// row: the SQL values of its columns in order.
inline QStringList LignesSQL(TNetXi* ADescripteur) {
  QStringList lignes;
  const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(ADescripteur));
  TStructureTable structure(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  if (!gestion || !gestion->DeclarerStructureSQL(structure) || !ADescripteur->Table()) return lignes;
  TDictionnaireStructureChamp champs;
  for (int32_t c = 0; c < structure.NombreChamps(); ++c) champs.Add(structure.GetChampDepuisIndex(c));
  for (uint32_t numero : ADescripteur->Table()->Numeros()) {
    Ptr<IResultat> erreur;
    ADescripteur->ConvertirNumeroEnIdent(numero, erreur);
    gestion->RemplirValeursSQL(champs, ADescripteur->TamponEnregistrement());
    QStringList valeurs;
    for (int32_t c = 0; c < structure.NombreChamps(); ++c) valeurs << structure.GetChampDepuisIndex(c)->GetValeur();
    lignes << valeurs.join(QStringLiteral(", "));
  }
  return lignes;
}

// --- calendars, periods, teacher statuses, families, sub-families, teacher
// profiles: each service writes its rows into its table, records its calls
// (one text each) and refuses when asked (Refuser: every creation; Refuses:
// the creations of these names). What the stored tables never call raises.

[[noreturn]] inline void NonUtiliseEssai() { throw Exception(QStringLiteral("non utilisé")); }

class TServiceCalendrierEssai : public TObjetInterfacable, public TRefusEssai<IServiceCalendrier> {
  KS_CLASSE(TServiceCalendrierEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCalendrier)
 public:
  explicit TServiceCalendrierEssai(TXiCalendrier* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Refuser = false;
  QStringList Appels;
  void Creer(const QString& ALibelle, uint32_t ANumeroModele, bool AEstParDefaut, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1 %2 %3").arg(ALibelle).arg(ANumeroModele).arg(AEstParDefaut);
    ANumeroCree = 0;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeCalendrier c;
    FTable->InitialiserNouvelArticle(c);
    c.Libelle = ALibelle;
    c.EstParDefaut = AEstParDefaut;
    ANumeroCree = FTable->CreerArticle(c);
  }

 private:
  TXiCalendrier* FTable;
};

class TServicePeriodeEssai : public TObjetInterfacable, public TRefusEssai<IServicePeriode> {
  KS_CLASSE(TServicePeriodeEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePeriode)
 public:
  explicit TServicePeriodeEssai(TXiPeriode* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Refuser = false;
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrier, const TypeDomaine& ADomaine,
             const uint32_t& AOrdre, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1 %2").arg(ALibelle).arg(AOrdre);
    ANumeroCree = 0;
    if (Refuser || Refuses.contains(ALibelle)) throw Exception(QStringLiteral("refusé"));
    TypePeriode p;
    FTable->InitialiserNouvelArticle(p);
    p.Libelle = ALibelle;
    p.NumeroCalendrier = ANumeroCalendrier;
    p.Domaine = ADomaine;
    p.Ordre = AOrdre;
    ANumeroCree = FTable->CreerArticle(p);
  }
  void ModifierCouleur(uint32_t ANumeroPeriode, TColor ACouleur) override {
    Appels << QStringLiteral("ModifierCouleur %1").arg(ACouleur);
    TypePeriode p = FTable->Lire(ANumeroPeriode);
    p.Couleur = ACouleur;
    FTable->ModifierArticle(ANumeroPeriode, p);
  }

 private:
  TXiPeriode* FTable;
};

class TServiceStatutProfesseurEssai : public TObjetInterfacable, public TRefusEssai<IServiceStatutProfesseur> {
  KS_CLASSE(TServiceStatutProfesseurEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceStatutProfesseur)
 public:
  explicit TServiceStatutProfesseurEssai(TXiStatutProfesseur* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ANom, int32_t AQuotite, int32_t AT1, int32_t AT3, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1 %2 %3 %4").arg(ANom).arg(AQuotite).arg(AT1).arg(AT3);
    ANumeroCree = 0;
    if (Refuses.contains(ANom)) throw Exception(QStringLiteral("refusé"));
    TypeStatutProfesseur s;
    FTable->InitialiserNouvelArticle(s);
    s.Nom = ANom;
    s.Quotite = AQuotite;
    s.T1 = AT1;
    s.T3 = AT3;
    ANumeroCree = FTable->CreerArticle(s);
  }
  void ModifierDefaut(uint32_t ANumeroStatutProfesseur, bool ADefaut) override {
    Appels << QStringLiteral("ModifierDefaut %1 %2").arg(FTable->Nom(ANumeroStatutProfesseur)).arg(ADefaut);
    if (!FTable->ArticleExiste(ANumeroStatutProfesseur)) throw Exception(QStringLiteral("statut inexistant"));
    TypeStatutProfesseur s = FTable->Lire(ANumeroStatutProfesseur);
    s.Defaut = ADefaut;
    FTable->ModifierArticle(ANumeroStatutProfesseur, s);
  }

 private:
  TXiStatutProfesseur* FTable;
};

class TServiceFamilleEssai : public TObjetInterfacable, public TRefusEssai<IServiceFamille> {
  KS_CLASSE(TServiceFamilleEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille)
 public:
  explicit TServiceFamilleEssai(TXiFamille* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Refuser = false;
  QStringList Appels;
  void Creer(const TypeGenresFamilles& AGenres, const QString& ANom, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1").arg(ANom);
    ANumeroCree = 0;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeFamille f;
    FTable->InitialiserNouvelArticle(f);
    f.Genres = AGenres;
    f.Nom = ANom;
    ANumeroCree = FTable->CreerArticle(f);
  }
  void ModifierNom(uint32_t ANumeroFamille, const QString& ANom) override {
    Appels << QStringLiteral("ModifierNom %1").arg(ANom);
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeFamille f = FTable->Lire(ANumeroFamille);
    f.Nom = ANom;
    FTable->ModifierArticle(ANumeroFamille, f);
  }
  void AjouterGenre(uint32_t ANumeroFamille, TypeGenreFamilles AGenre) override {
    Appels << QStringLiteral("AjouterGenre %1").arg(IdentifiantEnum(AGenre));
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeFamille f = FTable->Lire(ANumeroFamille);
    f.Genres.Inclure(AGenre);
    FTable->ModifierArticle(ANumeroFamille, f);
  }

 private:
  TXiFamille* FTable;
};

class TServiceSousFamilleEssai : public TObjetInterfacable, public TRefusEssai<IServiceSousFamille> {
  KS_CLASSE(TServiceSousFamilleEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceSousFamille)
 public:
  explicit TServiceSousFamilleEssai(TXiSousFamille* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ANom, uint32_t ANumeroFamille, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1").arg(ANom);
    ANumeroCree = 0;
    if (Refuses.contains(ANom)) throw Exception(QStringLiteral("refusé"));
    TypeSousFamille f;
    FTable->InitialiserNouvelArticle(f);
    f.Nom = ANom;
    f.NumeroFamille = ANumeroFamille;
    ANumeroCree = FTable->CreerArticle(f);
  }

 private:
  TXiSousFamille* FTable;
};

class TServiceAutorisationProfesseurEssai : public TObjetInterfacable, public TRefusEssai<IServiceAutorisationProfesseur> {
  KS_CLASSE(TServiceAutorisationProfesseurEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAutorisationProfesseur)
 public:
  explicit TServiceAutorisationProfesseurEssai(TXiAutorisationProfesseur* ATable)
      : TObjetInterfacable(true), FTable(ATable) {}
  bool Refuser = false;
  QStringList Appels;
  void CreerSurModele(const TypeAutorisationProfesseur& AAppel, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("CreerSurModele %1").arg(AAppel.Libelle);
    ANumeroCree = 0;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    TypeAutorisationProfesseur a = AAppel;
    ANumeroCree = FTable->CreerArticle(a);
  }
  void ModifierSurModele(uint32_t ANumero, const TypeAutorisationProfesseur& AAutorisation) override {
    Appels << QStringLiteral("ModifierSurModele %1").arg(AAutorisation.Libelle);
    if (Refuser) throw Exception(QStringLiteral("refusé"));
    FTable->ModifierArticle(ANumero, AAutorisation);
  }

 private:
  TXiAutorisationProfesseur* FTable;
};

// The weightings' service: creates the fraction as given in the table, with
// the refusals of the real one (a numerator or a denominator above 999999,
// a quotient above 10: EResultat carrying the cancellation with error);
// every call recorded as "n/d".
class TServicePonderationEssai : public TObjetInterfacable, public TRefusEssai<IServicePonderation> {
  KS_CLASSE(TServicePonderationEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePonderation)
 public:
  explicit TServicePonderationEssai(TXiPonderation* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Appels;
  void CreerPonderation(int32_t ANumerateur, int32_t ADenominateur, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("%1/%2").arg(ANumerateur).arg(ADenominateur);
    ANumeroCree = 0;
    if (ANumerateur > 999999 || ADenominateur > 999999 || double(ANumerateur) / double(ADenominateur) > 10)
      throw EResultat(Ptr<IResultat>(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>()).get());
    TypePonderation r;
    FTable->InitialiserNouvelArticle(r);
    r.Numerateur = ANumerateur;
    r.Denominateur = ADenominateur;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiPonderation* FTable;
};

// The external files' service: counts its calls.
class TServiceFichierExterneEssai : public TObjetInterfacable, public TRefusEssai<IServiceFichierExterne> {
  KS_CLASSE(TServiceFichierExterneEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFichierExterne)
 public:
  TServiceFichierExterneEssai() : TObjetInterfacable(true) {}
  int32_t RollBacks = 0;
  int32_t Suppressions = 0;
  void RollBack() override { ++RollBacks; }
  void SupprimerRollBackInformations() override { ++Suppressions; }
};

// The users-administration service: records each staff synchronisation
// asked ("SynchroniserPersonnel 0" for false); refuses when asked.
class TServiceSynchronisationPersonnelEssai : public TObjetInterfacable, public TRefusEssai<IServiceAdministreUtilisateur> {
  KS_CLASSE(TServiceSynchronisationPersonnelEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAdministreUtilisateur)
 public:
  TServiceSynchronisationPersonnelEssai() : TObjetInterfacable(true) {}
  bool Refuser = false;
  QStringList Appels;
  void SynchroniserPersonnel(const bool& AAvecSuppression) override {
    Appels << QStringLiteral("SynchroniserPersonnel %1").arg(int(AAvecSuppression));
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
  // The copies' synchronisations: not what the staff tests ask.
  void SynchroniserCopieGroupeUtilisateur() override { throw Exception(QStringLiteral("non attendu")); }
  void SynchroniserCopieUtilisateur(const TypeVersion&) override { throw Exception(QStringLiteral("non attendu")); }
};

// Installs AService (of interface I) in AStand's proxy list.
template <class I, class S>
void InstallerServiceEssai(TStandStockage& AStand, S* AService) {
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
  proxy->SetImplementation(static_cast<I*>(AService));
  AStand.Proxies.AjouterProxy(proxy.get());
}

// One table's SQL declaration as text lines: "TABLE" and its name, each
// column and its declaration, the primary key, the indexes, then the
// foreign keys toward a stand-in table "T_<class without TXi>" for every
// class of AClassesCibles; "non exportée" for a table not exported.
inline QString DeclarationTableSQLEssai(TNetXi* ADescripteur, std::initializer_list<const char*> AClassesCibles) {
  const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(ADescripteur));
  TStructureTable s(TypeFormatSpecifiqueSQL::FSSQL_Aucun);
  if (!gestion || !gestion->DeclarerStructureSQL(s)) return QStringLiteral("non exportée");
  std::vector<std::unique_ptr<TStructureTable>> cibles;
  QHash<QString, TStructureTable*> parClasse;
  for (const char* classe : AClassesCibles) {
    auto& t = cibles.emplace_back(std::make_unique<TStructureTable>(TypeFormatSpecifiqueSQL::FSSQL_Aucun));
    t->SetNomTable(QStringLiteral("T_") + QString::fromLatin1(classe).mid(3));
    t->AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
    parClasse.insert(QString::fromLatin1(classe), t.get());
  }
  if (const auto fk = Supports<IGestionStructureClesEtrangeres>(static_cast<IInterface*>(ADescripteur)))
    fk->DeclarerClesEtrangeres(s, parClasse);
  auto noms = [](auto* AObjet) {
    QStringList n;
    for (int32_t c = 0; c < AObjet->NombreChamps(); ++c) n << AObjet->GetChamp(c)->Nom();
    return n.join(QStringLiteral(", "));
  };
  QStringList lignes{QStringLiteral("TABLE ") + s.NomTable()};
  for (int32_t c = 0; c < s.NombreChamps(); ++c)
    lignes << QStringLiteral("%1 %2").arg(s.GetChampDepuisIndex(c)->Nom(), s.GetChampDepuisIndex(c)->GetDeclaration());
  if (s.ContraintePK()) lignes << QStringLiteral("PK %1 (%2)").arg(s.ContraintePK()->Nom(), noms(s.ContraintePK()));
  for (int32_t x = 0; x < s.NombreIndex(); ++x)
    lignes << QStringLiteral("INDEX %1%2 (%3)")
                  .arg(s.Index(x)->Nom(), s.Index(x)->Unique() ? QStringLiteral(" UNIQUE") : QString(), noms(s.Index(x)));
  for (int32_t f = 0; f < s.NombreContraintesFK(); ++f)
    lignes << QStringLiteral("FK %1 (%2) %3").arg(s.ContrainteFK(f)->Nom(), s.ContrainteFK(f)->Champ()->Nom(),
                                                  s.ContrainteFK(f)->TableFK()->NomTable());
  return lignes.join('\n');
}

// The messages of a result and of every result under it, depth first.
inline void MessagesEssai(IResultat* AResultat, QStringList& AMessages) {
  if (!AResultat) return;
  AMessages << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesEssai(e.get(), AMessages);
}

// Reads the block (hexadecimal, blanks ignored) of the table registered as
// ANom through its descriptor; the messages of the read's errors, joined by
// new lines ("pas de descripteur" without one).
inline QString LireBlocEssai(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  test::Banc<TBinaryFormatter> flux;
  flux.Charger(QByteArray::fromHex(QString(AHexa).remove(u' ').toLatin1()));
  QStringList messages;
  TNetXi* descripteur = AStand.Descripteur(ANom);
  if (!descripteur) return QStringLiteral("pas de descripteur");
  try {
    descripteur->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    MessagesEssai(e.GetResultat().get(), messages);
  }
  return messages.join('\n');
}

// The block the descriptor of ANom writes, in upper-case hexadecimal without blanks.
inline QString EcrireBlocEssai(TStandStockage& AStand, const char* ANom) {
  test::Banc<TBinaryFormatter> flux;
  AStand.Descripteur(ANom)->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa().remove(u' ');
}

// Hexadecimal text without its blanks, upper case.
inline QString HexaEssai(const QString& AHexa) {
  return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
}

// The first article number of ATable (0 when empty).
inline uint32_t PremierNumeroEssai(TXiClientServeur_* ATable) {
  for (uint32_t numero : ATable->Numeros()) return numero;
  return 0;
}

// Installs AService in AStand's list of proxies under interface I.
template <class I, class S>
void InstallerServiceEssai(TListeProxiesServicesInvocables& AProxies, S* AService) {
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
  proxy->SetImplementation(static_cast<I*>(AService));
  AProxies.AjouterProxy(proxy.get());
}

// --- user copies, course models and typologies ---------------------------------------------

// A users base whose rows also have Idents (IdentsUtilisateurs,
// IdentsGroupes: Ident to number; a number not listed has no Ident).
class TBaseUtilisateursIdentsEssai : public test::TBaseUtilisateursTest, public virtual IIdentsBaseUtilisateurs {
  KS_CLASSE(TBaseUtilisateursIdentsEssai, test::TBaseUtilisateursTest)
  KS_INTERFACES(IIdentsBaseUtilisateurs)
 public:
  std::map<uint32_t, uint32_t> IdentsUtilisateurs;
  std::map<uint32_t, uint32_t> IdentsGroupes;
  // A user of that Ident, number, name and first name; a group of that Ident, number and name.
  void AjouterUtilisateur(uint32_t AIdent, uint32_t ANumero, const QString& ANom, const QString& APrenom) {
    IdentsUtilisateurs[AIdent] = ANumero;
    Utilisateurs.insert(ANumero);
    NomsEtPrenoms[ANumero] = {ANom, APrenom};
  }
  void AjouterGroupe(uint32_t AIdent, uint32_t ANumero, const QString& ANom) {
    IdentsGroupes[AIdent] = ANumero;
    Groupes.insert(ANumero);
    NomsGroupes[ANumero] = ANom;
  }
  uint32_t NumeroUtilisateurDepuisIdent(uint32_t AIdent) override { return Trouver(IdentsUtilisateurs, AIdent); }
  uint32_t NumeroGroupeUtilisateursDepuisIdent(uint32_t AIdent) override { return Trouver(IdentsGroupes, AIdent); }
  uint32_t IdentUtilisateur(uint32_t ANumero) override { return Inverse(IdentsUtilisateurs, ANumero); }
  uint32_t IdentGroupeUtilisateurs(uint32_t ANumero) override { return Inverse(IdentsGroupes, ANumero); }

 private:
  static uint32_t Trouver(const std::map<uint32_t, uint32_t>& AIdents, uint32_t AIdent) {
    const auto it = AIdents.find(AIdent);
    return AIdent == 0 || it == AIdents.end() ? 0 : it->second;
  }
  static uint32_t Inverse(const std::map<uint32_t, uint32_t>& AIdents, uint32_t ANumero) {
    for (const auto& [ident, numero] : AIdents)
      if (numero == ANumero && ANumero != 0) return ident;
    return 0;
  }
};

// The user-administration service: records each synchronisation of the
// copies asked ("Groupes", "Utilisateurs 10.0.0.0"); what a synchronisation
// does is the real service's (services/people), tested there.
class TServiceAdministreUtilisateurEssai : public TObjetInterfacable, public TRefusEssai<IServiceAdministreUtilisateur> {
  KS_CLASSE(TServiceAdministreUtilisateurEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAdministreUtilisateur)
 public:
  TServiceAdministreUtilisateurEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  // The staff's synchronisation: not what the copies' tests ask.
  void SynchroniserPersonnel(const bool&) override { throw Exception(QStringLiteral("non attendu")); }
  void SynchroniserCopieGroupeUtilisateur() override { Appels << QStringLiteral("Groupes"); }
  void SynchroniserCopieUtilisateur(const TypeVersion& AVersionLue) override {
    Appels << QStringLiteral("Utilisateurs ") + AVersionLue.EnChaine(QStringLiteral("."), 0);
  }
};

// The course models' service over its table: each call recorded ("Creer
// Modèle1", "ModifierDuree Modèle1 3", "ModifierTypologieCours Modèle1 TD",
// "ModifierPresenceObligatoire Modèle1 1"), each change written at once
// (rows added and rewritten as they are, no reference checked).
class TServiceModeleCoursEssai : public TObjetInterfacable, public TRefusEssai<IServiceModeleCours> {
  KS_CLASSE(TServiceModeleCoursEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceModeleCours)
 public:
  explicit TServiceModeleCoursEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  QStringList Appels;
  void Creer(const QString& ANomModele, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1").arg(ANomModele);
    TypeModeleCours r;
    Table()->InitialiserNouvelArticle(r);
    r.Nom = ANomModele;
    r.Ident = Table()->DernierIdent() + 1;
    Table()->SetDernierIdent(r.Ident);
    // Added as it is: while a file is read the defaults may not be there yet.
    ANumeroCree = Table()->Ajouter(r);
  }
  void ModifierDuree(uint32_t ANumero, int32_t ADuree) override {
    Appels << QStringLiteral("ModifierDuree %1 %2").arg(Table()->Nom(ANumero)).arg(ADuree);
    Modifier(ANumero, [&](TypeModeleCours& r) { r.Duree = ADuree; });
  }
  void ModifierTypologieCours(uint32_t ANumero, uint32_t ANumeroTypologie) override {
    Appels << QStringLiteral("ModifierTypologieCours %1 %2")
                  .arg(Table()->Nom(ANumero), FBase->XiTypologieCours()->Lire(ANumeroTypologie).Nom);
    Modifier(ANumero, [&](TypeModeleCours& r) { r.NumeroTypologie = ANumeroTypologie; });
  }
  void ModifierPresenceObligatoire(uint32_t ANumero, bool APresence) override {
    Appels << QStringLiteral("ModifierPresenceObligatoire %1 %2").arg(Table()->Nom(ANumero)).arg(int(APresence));
    Modifier(ANumero, [&](TypeModeleCours& r) { r.PresenceObligatoire = APresence; });
  }

 private:
  TXiModeleCours* Table() const { return FBase->XiModeleCours(); }
  template <class F>
  void Modifier(uint32_t ANumero, F AChangement) {
    TypeModeleCours r = Table()->Lire(ANumero);
    AChangement(r);
    Table()->MettreAJour(ANumero, r);
  }
  TBaseXiKS* FBase;
};

// The typologies' service: creates the typology in its table; refuses the names in Refuses.
class TServiceTypologieCoursEssai : public TObjetInterfacable, public TRefusEssai<IServiceTypologieCours> {
  KS_CLASSE(TServiceTypologieCoursEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceTypologieCours)
 public:
  explicit TServiceTypologieCoursEssai(TXiTypologieCours* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ANom, uint32_t& ANumeroCree) override {
    Appels << ANom;
    ANumeroCree = 0;
    if (Refuses.contains(ANom)) throw Exception(QStringLiteral("refusé"));
    TypeTypologieCours r;
    FTable->InitialiserNouvelArticle(r);
    r.Nom = ANom;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiTypologieCours* FTable;
};
// A table's block (hexadecimal) of the rows given in their stored form by
// the stored-record codec: the highest Ident, the count, each row behind
// its marker (behaviour tests; the bytes themselves are checked by hand).
template <class T>
QString BlocEnregistrementsEssai(const std::vector<T>& ALignes) {
  uint32_t dernier = 0;
  for (const T& l : ALignes) dernier = std::max(dernier, l.Ident);
  auto entier = [](uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4).toHex(); };
  QString hexa = entier(dernier) + entier(uint32_t(ALignes.size()));
  for (const T& l : ALignes) {
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(l);
    hexa += QStringLiteral("41725469") + QByteArray(reinterpret_cast<const char*>(o.data()), qsizetype(o.size())).toHex();
  }
  return hexa;
}

// --- grading calendars and decisions --------------------------------------------------
// The grading calendars' service: CreerArticlesExemples makes in the tables
// the five example calendars and fourteen periods of a new base, dated from
// the first date of the base's time parameters, the colours of the periods
// of a calendar in order; ModifierProprioCalendriers sets the owners. Each
// call is recorded ("Exemples", "Proprio <calendars> <owner>").
class TServiceCalendrierNotationEssai : public TObjetInterfacable, public TRefusEssai<IServiceCalendrierNotation> {
  KS_CLASSE(TServiceCalendrierNotationEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCalendrierNotation)
 public:
  explicit TServiceCalendrierNotationEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  QStringList Appels;
  void CreerArticlesExemples() override {
    Appels << QStringLiteral("Exemples");
    const TDateTime d = FBase->ParametresTemps() ? FBase->ParametresTemps()->PremiereDate() : TDateTime(0);
    struct Periode {
      const char* Libelle;
      double Debut, Fin;
    };
    const auto creer = [&](const char* ACalendrier, std::initializer_list<Periode> APeriodes) {
      uint32_t calendrier = 0;
      if (ACalendrier) {
        TypeCalendrierNotation c;
        FBase->XiCalendrierNotation()->InitialiserNouvelArticle(c);
        c.Libelle = QString::fromUtf8(ACalendrier);
        calendrier = FBase->XiCalendrierNotation()->CreerArticle(c);
      }
      static const TColor cCouleurs[] = {0xACE3F5, 0xCEF5AC, 0xD0ACF5};
      int i = 0;
      for (const Periode& p : APeriodes) {
        TypePeriodeNotation r;
        FBase->XiPeriodeNotation()->InitialiserNouvelArticle(r);
        r.Libelle = QString::fromUtf8(p.Libelle);
        r.NumeroCalendrierNotation = calendrier;
        r.DateDebut = ACalendrier ? TDateTime(d + p.Debut) : TDateTime(0);
        r.DateFin = ACalendrier ? TDateTime(d + p.Fin) : TDateTime(0);
        if (ACalendrier) r.Couleur = cCouleurs[i++];
        FBase->XiPeriodeNotation()->CreerArticle(r);
      }
    };
    creer("Semestriel 1ere année", {{"Semestre 1", 0, 139}, {"Semestre 2", 140, 272}});
    creer("Semestriel 2ème année", {{"Semestre 3", 0, 139}, {"Semestre 4", 140, 272}});
    creer("Semestriel 3ème année", {{"Semestre 5", 0, 139}, {"Semestre 6", 140, 272}});
    creer("Semestriel 4ème année", {{"Semestre 7", 0, 139}, {"Semestre 8", 140, 272}});
    creer("Trimestriel", {{"Trimestre 1", 0, 90}, {"Trimestre 2", 91, 181}, {"Trimestre 3", 182, 272}});
    creer(nullptr, {{"Partiel 1", 0, 0}, {"Partiel 2", 0, 0}, {"Examens", 0, 0}});
  }
  Ptr<IResultat> ModifierProprioCalendriers(std::span<const uint32_t> ACalendriers, uint32_t AProprietaire,
                                            TypeOptionOperationTableau) override {
    QStringList numeros;
    for (uint32_t c : ACalendriers) {
      numeros << QString::number(c);
      TypeCalendrierNotation r = FBase->XiCalendrierNotation()->Lire(c);
      r.Proprietaire = AProprietaire;
      FBase->XiCalendrierNotation()->ModifierArticle(c, r);
    }
    Appels << QStringLiteral("Proprio %1 %2").arg(numeros.join(u',')).arg(AProprietaire);
    return {};
  }

 private:
  TBaseXiKS* FBase;
};

// The decisions' service: creates the decision in the table; refuses the labels in Refuses.
class TServiceDecisionEssai : public TObjetInterfacable, public TRefusEssai<IServiceDecision> {
  KS_CLASSE(TServiceDecisionEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceDecision)
 public:
  explicit TServiceDecisionEssai(TXiDecision* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override {
    Appels << ALibelle;
    if (Refuses.contains(ALibelle)) throw Exception(QStringLiteral("refusée"));
    TypeDecision r;
    FTable->InitialiserNouvelArticle(r);
    r.Libelle = ALibelle;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiDecision* FTable;
};

// --- report templates, letter and SMS templates ------------------------------------------
// The templates' services: Creer makes a row of the table's new-row values
// named with the first 50 characters of the name, trimmed (an empty name:
// a refusal), ModifierEstParDefaut moves the default; the letter templates'
// service makes the template's external file (kind 2, its bytes kept in
// Fichiers, by article number) and the row; the SMS templates' service the
// row. Every call is recorded; a name in Refuses is refused.
template <class X, class R>
void CreerMaquetteEssai(X* ATable, const QString& ANom, QStringList& AAppels, const QStringList& ARefuses,
                        uint32_t& ANumeroCree) {
  AAppels << QStringLiteral("Creer %1").arg(ANom);
  ANumeroCree = 0;
  R r;
  ATable->InitialiserNouvelArticle(r);
  r.Libelle = ANom.left(50).trimmed();
  if (r.Libelle.isEmpty() || ARefuses.contains(ANom)) throw Exception(QStringLiteral("refusé"));
  ANumeroCree = ATable->CreerArticle(r);
}
template <class X, class R>
void ModifierMaquetteParDefautEssai(X* ATable, uint32_t ANumero, QStringList& AAppels) {
  AAppels << QStringLiteral("Defaut %1").arg(ANumero);
  const uint32_t ancien = ATable->NumeroMaquetteParDefaut();
  if (ancien == ANumero) throw Exception(QStringLiteral("déjà par défaut"));
  if (ancien != 0) {
    R a = ATable->Lire(ancien);
    a.EstParDefaut = false;
    ATable->ModifierArticle(ancien, a);
  }
  R r = ATable->Lire(ANumero);
  r.EstParDefaut = true;
  ATable->ModifierArticle(ANumero, r);
}

class TServiceMaquetteBulletinEssai : public TObjetInterfacable, public TRefusEssai<IServiceMaquetteBulletin> {
  KS_CLASSE(TServiceMaquetteBulletinEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMaquetteBulletin)
 public:
  explicit TServiceMaquetteBulletinEssai(TXiMaquetteBulletin* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Appels, Refuses;
  void Creer(const QString& ANom, uint32_t& ANumeroCree) override {
    CreerMaquetteEssai<TXiMaquetteBulletin, TypeMaquetteBulletin>(FTable, ANom, Appels, Refuses, ANumeroCree);
  }
  void ModifierEstParDefaut(uint32_t ANumero) override {
    ModifierMaquetteParDefautEssai<TXiMaquetteBulletin, TypeMaquetteBulletin>(FTable, ANumero, Appels);
  }

 private:
  TXiMaquetteBulletin* FTable;
};

class TServiceMaquetteReleveEssai : public TObjetInterfacable, public TRefusEssai<IServiceMaquetteReleve> {
  KS_CLASSE(TServiceMaquetteReleveEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMaquetteReleve)
 public:
  explicit TServiceMaquetteReleveEssai(TXiMaquetteReleve* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Appels, Refuses;
  void Creer(const QString& ANom, uint32_t& ANumeroCree) override {
    CreerMaquetteEssai<TXiMaquetteReleve, TypeMaquetteReleve>(FTable, ANom, Appels, Refuses, ANumeroCree);
  }
  void ModifierEstParDefaut(uint32_t ANumero) override {
    ModifierMaquetteParDefautEssai<TXiMaquetteReleve, TypeMaquetteReleve>(FTable, ANumero, Appels);
  }

 private:
  TXiMaquetteReleve* FTable;
};

// The bytes left in AFlux from its position.
inline QByteArray OctetsFluxRestantsEssai(TStream* AFlux) {
  QByteArray octets(qsizetype(AFlux->Size() - AFlux->Position()), '\0');
  if (!octets.isEmpty()) AFlux->Read(octets.data(), int32_t(octets.size()));
  return octets;
}

class TServiceLettreTypeEssai : public TObjetInterfacable,
                                public TRefusEssai<IServiceLettreType> {
  KS_CLASSE(TServiceLettreTypeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceLettreType, IServiceLettreTypeCP)
 public:
  explicit TServiceLettreTypeEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  QStringList Appels, Refuses;
  QHash<uint32_t, QByteArray> Fichiers;  // by template
  Ptr<IResultat> Creer(const QString& ANomFichier, TFluxSerialisable* AStreamFichier,
                       TypeOrigineCreationLettreType AOrigineCreation, const QString& ALibelle,
                       TypeCategorieMessage ACategorie, TDateTime ADateCreation, TypeGenreIndividu AGenreDestinataire,
                       TypeGenreIndividu AGenreCible, const TypeOptionsVisibiliteMessage& AOptionsVisibilite,
                       uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1 %2 %3").arg(ANomFichier).arg(int(AOrigineCreation)).arg(ALibelle);
    ANumeroCree = 0;
    if (Refuses.contains(ANomFichier)) throw Exception(QStringLiteral("refusé"));
    TypeFichierExterne f;
    FBase->XiFichierExterne()->InitialiserNouvelArticle(f);
    f.Genre = cGenreFichierExterneLettreType;
    f.CheminRelatif = ANomFichier;
    const uint32_t fichier = FBase->XiFichierExterne()->CreerArticle(f);
    TypeLettreType r;
    FBase->XiLettreType()->InitialiserNouvelArticle(r);
    r._OrigineCreation = OrigineCreationLettreTypeEnEntier(AOrigineCreation);
    r.Libelle = ALibelle;
    r._Categorie = CategorieMessageEnEntier(ACategorie);
    r.DateCreation = ADateCreation;
    r._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
    r._GenreCible = GenreIndividuEnEntier(AGenreCible);
    r._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
    r.NumeroFichierExterne = fichier;
    r.FichierPresent = true;
    ANumeroCree = FBase->XiLettreType()->CreerArticle(r);
    Fichiers.insert(ANumeroCree, OctetsFluxRestantsEssai(&AStreamFichier->Flux()));
    return {};
  }
  Ptr<IResultat> ModifierEnregistrementStreamFichier(uint32_t ANumeroLettreType,
                                                     TFluxSerialisable* AStreamFichier) override {
    Appels << QStringLiteral("Fichier %1").arg(ANumeroLettreType);
    Fichiers.insert(ANumeroLettreType, OctetsFluxRestantsEssai(&AStreamFichier->Flux()));
    return {};
  }

 private:
  TBaseXiKS* FBase;
};

class TServiceSMSTypeEssai : public TObjetInterfacable, public TRefusEssai<IServiceSMSType> {
  KS_CLASSE(TServiceSMSTypeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceSMSType)
 public:
  explicit TServiceSMSTypeEssai(TXiSMSType* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Appels, Refuses;
  Ptr<IResultat> Creer(TypeOrigineCreationSMSType AOrigineCreation, TypeGenreIndividu AGenreDestinataire,
                       TypeCategorieMessage ACategorie, const QString& ALibelle, const QString& ATexte,
                       const TypeOptionsVisibiliteMessage& AOptionsVisibilite, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("Creer %1").arg(ALibelle);
    ANumeroCree = 0;
    if (Refuses.contains(ALibelle)) return Nouveau<TErreur>(QStringLiteral("refusé"));
    TypeSMSType r;
    FTable->InitialiserNouvelArticle(r);
    r._OrigineCreation = int32_t(AOrigineCreation);
    r._GenreDestinataire = GenreIndividuEnEntier(AGenreDestinataire);
    r._Categorie = CategorieMessageEnEntier(ACategorie);
    r.Libelle = ALibelle;
    r.Texte = ATexte;
    r._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
    ANumeroCree = FTable->CreerArticle(r);
    return {};
  }

 private:
  TXiSMSType* FTable;
};

// The curriculum services: record "<operation> <contributions>" and raise
// for the operations named in Refuses.
class TServiceRessourceCursusEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessourceCursus> {
  KS_CLASSE(TServiceRessourceCursusEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessourceCursus)
 public:
  TServiceRessourceCursusEssai() : TObjetInterfacable(true) {}
  QStringList Refuses;
  QStringList Appels;
  Ptr<IResultat> EnleverToutesLesPersonnalisationsDApportCursus(uint32_t AApport,
                                                                 TypeOptionOperationTableau AOption) override {
    Appels << QStringLiteral("EnleverPersonnalisations %1 %2").arg(AApport).arg(int(AOption));
    if (Refuses.contains(QStringLiteral("EnleverPersonnalisations"))) throw Exception(QStringLiteral("refusé"));
    return {};
  }
};
class TServiceMatiereCursusEssai : public TObjetInterfacable, public TRefusEssai<IServiceMatiereCursus> {
  KS_CLASSE(TServiceMatiereCursusEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiereCursus)
 public:
  TServiceMatiereCursusEssai() : TObjetInterfacable(true) {}
  QStringList Refuses;
  QStringList Appels;
  void EnleverApportCursus(uint32_t AApport) override {
    Appels << QStringLiteral("EnleverApport %1").arg(AApport);
    if (Refuses.contains(QStringLiteral("EnleverApport"))) throw Exception(QStringLiteral("refusé"));
  }
};

// --- benefits in kind ---------------------------------------------------------------------
// The benefits' service: creates the benefit in the table; refuses the labels
// in Refuses; every call recorded (its label).
class TServiceAvantageEnNatureEssai : public TObjetInterfacable, public TRefusEssai<IServiceAvantageEnNature> {
  KS_CLASSE(TServiceAvantageEnNatureEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceAvantageEnNature)
 public:
  explicit TServiceAvantageEnNatureEssai(TXiAvantageEnNature* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  QStringList Refuses;
  QStringList Appels;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override {
    Appels << ALibelle;
    if (Refuses.contains(ALibelle)) throw Exception(QStringLiteral("refusée"));
    TypeAvantageEnNature r;
    FTable->InitialiserNouvelArticle(r);
    r.Libelle = ALibelle;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiAvantageEnNature* FTable;
};

}  // namespace ks::essai
