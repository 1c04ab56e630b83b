// The stored course typologies and models, their protections and
// sub-families: the bytes of each layout (written by hand from the field
// tables), the references and their rules, the older layouts, the move of
// durations and roll calls from typologies to models in a file below
// 12.0.0 (also through the product's reader), the initial typologies, and
// the SQL declarations and values.
#include "model/stockage/NetTableKS_ModeleCours.h"

#include <gtest/gtest.h>

#include <map>

#include <QFile>
#include <QTemporaryDir>

#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace modele_cours_stocke_test {

using essai::TStandStockage;

template <class X, class F>
uint32_t AjouterNMCT(X* ATable, uint32_t AIdent, F AModifier) {
  return essai::AjouterBrutEssai(ATable, AIdent, AModifier);
}

// A base at a data version with, under these Idents: weightings 4 (the
// default) and 5, typologies 6 "Aucun" (the default) and 7 "TD", user copy
// 9, site 11, sub-family 12, user-group copy 13.
struct TStandModeles : TStandStockage {
  uint32_t Ponderation, Ponderation5, Typologie, Typologie7, Copie, Site, SousFamille, Groupe;

  explicit TStandModeles(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiPonderation()->Vider();
    b.XiTypologieCours()->Vider();
    b.XiSite()->Vider();
    Ponderation = AjouterNMCT(b.XiPonderation(), 4, [](TypePonderation& r) { r.Numerateur = r.Denominateur = 60; });
    Ponderation5 = AjouterNMCT(b.XiPonderation(), 5, [](TypePonderation& r) {
      r.Numerateur = 30;
      r.Denominateur = 60;
    });
    b.XiPonderation()->SetNumeroPonderationParDefaut(Ponderation);
    Typologie = AjouterNMCT(b.XiTypologieCours(), 6, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("Aucun"); });
    Typologie7 = AjouterNMCT(b.XiTypologieCours(), 7, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("TD"); });
    b.XiTypologieCours()->SetNumeroTypologieParDefaut(Typologie);
    Copie = AjouterNMCT(b.XiCopieUtilisateur(), 9, [](auto&) {});
    Site = AjouterNMCT(b.XiSite(), 11, [](auto&) {});
    SousFamille = AjouterNMCT(b.XiSousFamille(), 12, [](auto&) {});
    Groupe = AjouterNMCT(b.XiCopieGroupeUtilisateur(), 13, [](auto&) {});
  }
  TXiModeleCours* Modeles() const { return Base->XiModeleCours(); }
  TypeModeleCours Modele(uint32_t AIdent) const {
    const uint32_t n = Modeles()->NumeroDepuisIdent(AIdent);
    if (n == 0) ADD_FAILURE() << "no model " << AIdent;
    return n ? Modeles()->Lire(n) : TypeModeleCours{};
  }
};

QStringList LireBlocNMCT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

const QString cTeteNMCT = QStringLiteral("07000000 01000000 41725469");

// --- the bytes of the current layouts ------------------------------------------------------

const QString cTypologieNMCT = QStringLiteral("07000000 EFCDAB00 02000000 5444");  // 7, 0xABCDEF, "TD"
const QString cModeleNMCT = QStringLiteral(
    "07000000 02000000 4D31"  // Ident 7, "M1"
    "09000000 01 02"          // owner 9, mobile, Superposable
    "03000000"                // Duree 3
    "07000000"                // typology 7
    "04000000 05000000"       // weightings 4 and 5
    "0B000000 19000000"       // site 11, headcount 25
    "02000000 4D6D"           // Memo "Mm"
    "01 01 01 01 02"          // AccesProtege, limited to a profile, breaks, roll call, SPN_NonExporte
    "02000000 01000000 02000000"  // unavailabilities 1, 2
    "01000000 05000000");     // wish 5
const QString cProtectionNMCT = QStringLiteral("07000000 07000000 01 09000000");  // model 7, user copy 9
const QString cRelationNMCT = QStringLiteral("07000000 07000000 0C000000");        // model 7, sub-family 12

TypeModeleCours ModeleNMCT(const TStandModeles& s) {
  TypeModeleCours r;
  r.Nom = QStringLiteral("M1");
  r.ProprietaireModele = s.Copie;
  r.CoursMobile = true;
  r.Fractionnement = TypeGenreFractionnement::Superposable;
  r.Duree = 3;
  r.NumeroTypologie = s.Typologie7;
  r.NumeroPonderationAvantApport = s.Ponderation;
  r.NumeroPonderationApresApport = s.Ponderation5;
  r.NumeroSite = s.Site;
  r.Effectif = 25;
  r.Memo = QStringLiteral("Mm");
  r.ProtectionCours = TypeProtectionAcces::AccesProtege;
  r.AccesLimiteUtilProfil = true;
  r.RespectDesPauses = true;
  r.PresenceObligatoire = true;
  r.StatutExportationVelmara = TypeStatusExportationVelmara::SPN_NonExporte;
  r.IndispoParDefaut = {1, 2};
  r.VoeuParDefaut = {5};
  return r;
}

// Each current layout writes the bytes of its field table; read into a
// fresh base, they give the same rows and the same bytes again.
TEST(NetTableKS_ModeleCours, EnregistrementsCourants) {
  TStandModeles s({12, 0, 1, 0});
  s.Base->XiTypologieCours()->SupprimerArticle(s.Typologie);
  TypeTypologieCours td = s.Base->XiTypologieCours()->Lire(s.Typologie7);
  td.Couleur = 0xABCDEF;
  s.Base->XiTypologieCours()->ModifierArticle(s.Typologie7, td);
  AjouterNMCT(s.Modeles(), 7, [&s](TypeModeleCours& r) { r = ModeleNMCT(s); });
  AjouterNMCT(s.Base->XiProtectionModeleCours(), 7, [&s](TypeProtectionModeleCours& r) {
    r.NumeroModeleCours = s.Modeles()->NumeroDepuisIdent(7);
    r.Administre = {TypeGenreAdministre::User, s.Copie};
  });
  AjouterNMCT(s.Base->XiRelationModeleCoursFamille(), 7, [&s](TypeRelationModeleCoursFamille& r) {
    r.NumeroModeleCours = s.Modeles()->NumeroDepuisIdent(7);
    r.NumeroSousFamille = s.SousFamille;
  });
  const struct {
    const char* Nom;
    QString Ligne;
  } cas[] = {{"TYPOLOGIECOURS", cTypologieNMCT},
             {"MODELECOURS", cModeleNMCT},
             {"PROTECTIONMODELECOURS", cProtectionNMCT},
             {"RELATIONMODELECOURSFAMILLE", cRelationNMCT}};
  TStandModeles relu({12, 0, 1, 0});
  relu.Base->XiTypologieCours()->SupprimerArticle(relu.Typologie7);
  relu.Base->XiTypologieCours()->SupprimerArticle(relu.Typologie);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString attendu = essai::HexaEssai(cTeteNMCT + c.Ligne);
    EXPECT_EQ(essai::EcrireBlocEssai(s, c.Nom), attendu);
    EXPECT_EQ(LireBlocNMCT(relu, c.Nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, c.Nom), attendu);
  }
  const TypeModeleCours m = relu.Modele(7);
  EXPECT_EQ(m.NumeroPonderationApresApport, relu.Ponderation5);
  EXPECT_EQ(m.IndispoParDefaut, (TIntegerDynArray{1, 2}));
  EXPECT_EQ(m.Duree, 3);
  EXPECT_TRUE(bool(m.PresenceObligatoire));
}

// References of a model: an unknown typology or weighting, or none, is an
// error both ways; an unknown owner or site an error too, 0 not.
TEST(NetTableKS_ModeleCours, References) {
  TStandModeles s({12, 0, 1, 0});
  // No owner, no typology, weightings 4 and 99.
  const QString ligne = QStringLiteral(
      "07000000 02000000 4D31 00000000 01 02 03000000 00000000 04000000 63000000 0B000000 19000000 02000000 4D6D"
      "01 01 01 01 02 02000000 01000000 02000000 01000000 05000000");
  const QStringList messages = LireBlocNMCT(s, "MODELECOURS", cTeteNMCT + ligne);
  const QString texte = messages.join('\n');
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 0"))) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("IDENT = 99"))) << texte.toStdString();
  EXPECT_EQ(s.Modele(7).NumeroTypologie, 0u);
  EXPECT_EQ(s.Modele(7).ProprietaireModele, 0u);
  EXPECT_EQ(s.Modele(7).NumeroPonderationApresApport, 0u);
  // Writing a model without typology.
  TypeModeleCours r = ModeleNMCT(s);
  r.NumeroTypologie = 0;
  TypeNetModeleCours e;
  Ptr<IResultat> erreur;
  s.Descripteur("MODELECOURS")->ConvertirEnEnregistrement(&r, &e, erreur, 0, false);
  EXPECT_TRUE(erreur);
  // A relation to a sub-family that is not there.
  TStandModeles t({12, 0, 1, 0});
  AjouterNMCT(t.Modeles(), 7, [&t](TypeModeleCours& m) { m = ModeleNMCT(t); });
  EXPECT_FALSE(LireBlocNMCT(t, "RELATIONMODELECOURSFAMILLE", cTeteNMCT + "07000000 07000000 63000000").isEmpty());
}

// The older model layouts: one weighting for both, no duration; the
// presence of 11.x kept; 10.x sets cut to their count and its breaks,
// roll call and export status dropped; 9.x with neither array.
TEST(NetTableKS_ModeleCours, ModelesAnciens) {
  const QString debut = QStringLiteral("07000000 02000000 4D31 09000000 01 02 07000000 05000000 0B000000 19000000 "
                                       "00000000 01 01");
  const struct {
    const char* Cas;
    TypeVersion Version;
    QString Suite;
    bool Presence, Pauses;
    TypeStatusExportationVelmara Statut;
    TIntegerDynArray Indispo, Voeu;
  } cas[] = {
      {"11.x", {11, 0, 0, 0}, "01 01 02 02000000 01000000 02000000 00000000", true, true,
       TypeStatusExportationVelmara::SPN_NonExporte, {1, 2}, {}},
      {"10.x", {10, 0, 0, 0}, "01 01 02 02000000 03000000 01000000 02000000 03000000 05000000 00000000", false, false,
       TypeStatusExportationVelmara::SPN_ExporterNotation, {1, 2}, {}},
      {"10.x, a count beyond the items", {10, 5, 0, 0},
       "00 00 00 FFFFFFFF 01000000 01000000 09000000 01000000 04000000", false, false,
       TypeStatusExportationVelmara::SPN_ExporterNotation, {}, {4}},
      {"9.x", {9, 0, 0, 0}, "", false, false, TypeStatusExportationVelmara::SPN_ExporterNotation, {}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    TStandModeles s(c.Version);
    EXPECT_EQ(LireBlocNMCT(s, "MODELECOURS", cTeteNMCT + debut + c.Suite), QStringList());
    const TypeModeleCours m = s.Modele(7);
    EXPECT_EQ(m.NumeroPonderationAvantApport, s.Ponderation5);
    EXPECT_EQ(m.NumeroPonderationApresApport, s.Ponderation5);
    EXPECT_EQ(m.NumeroTypologie, s.Typologie7);
    EXPECT_EQ(m.Duree, 0);
    EXPECT_EQ(bool(m.PresenceObligatoire), c.Presence);
    EXPECT_EQ(bool(m.RespectDesPauses), c.Pauses);
    EXPECT_EQ(m.StatutExportationVelmara, c.Statut);
    EXPECT_EQ(m.IndispoParDefaut, c.Indispo);
    EXPECT_EQ(m.VoeuParDefaut, c.Voeu);
    EXPECT_EQ(m.Effectif, 25u);
    EXPECT_TRUE(bool(m.AccesLimiteUtilProfil));
  }
  EXPECT_EQ(EnsembleIntegerEnTableau({5, {1, 2}}), (TIntegerDynArray{1, 2}));
}

// The typologies of a file of 11.x: ("Aucun" 0, "Cours" 2 with roll call,
// "TD" 3 without, "TP" 4 with), two models "Modèle1" and "Modèle2" of
// "Cours". Once the models are read: each of them gets 2 (its presence as
// read); "Aucun", "TD" and "TP", which no model uses, each get a model
// named with the next free number, in table order; only "TP" asks the
// compulsory presence. The typologies keep no duration.
const QString cTypologiesAvant12NMCT = QStringLiteral(
    "16000000 04000000"
    "41725469 06000000 00000000 05000000 4175637 56E 00000000 00"
    "41725469 14000000 00000000 05000000 436F757273 02000000 01"
    "41725469 15000000 00000000 02000000 5444 03000000 02"
    "41725469 16000000 00000000 02000000 5450 04000000 01");
const QString cModelesAvant12NMCT = QStringLiteral(
    "1F000000 02000000"
    "41725469 1E000000 08000000 4D6F64C3A86C6531 00000000 00 00 14000000 04000000 00000000 00000000 00000000"
    "00 00 00 00 00 00000000 00000000"
    "41725469 1F000000 08000000 4D6F64C3A86C6532 00000000 00 00 14000000 04000000 00000000 00000000 00000000"
    "00 00 00 01 00 00000000 00000000");

TEST(NetTableKS_ModeleCours, DureesEtPresencesVersLesModeles) {
  TStandModeles s({12, 0, 1, 0});
  s.NetBase->SetVersions({11, 0, 0, 0}, true);
  ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
  ASSERT_TRUE(s.NetBase->Convertisseurs()->ContainsKey(QStringLiteral("ReporterDureeDeTypologieSurModeleAvant12_0_0")));
  s.Base->XiTypologieCours()->Vider();
  auto service = Nouveau<essai::TServiceModeleCoursEssai>(s.Base.Base.get());
  essai::InstallerServiceEssai<IServiceModeleCours>(s, service.get());
  EXPECT_EQ(LireBlocNMCT(s, "TYPOLOGIECOURS", essai::HexaEssai(cTypologiesAvant12NMCT)), QStringList());
  // The read runs the converter once the models are read.
  EXPECT_EQ(LireBlocNMCT(s, "MODELECOURS", essai::HexaEssai(cModelesAvant12NMCT)), QStringList());
  EXPECT_EQ(service->Appels,
            (QStringList{"ModifierDuree Modèle1 2", "ModifierDuree Modèle2 2", "Creer Modèle3",
                         "ModifierTypologieCours Modèle3 Aucun", "ModifierDuree Modèle3 0", "Creer Modèle4",
                         "ModifierTypologieCours Modèle4 TD", "ModifierDuree Modèle4 3", "Creer Modèle5",
                         "ModifierTypologieCours Modèle5 TP", "ModifierDuree Modèle5 4",
                         "ModifierPresenceObligatoire Modèle5 1"}));
  EXPECT_EQ(s.Modele(0x1E).Duree, 2);
  EXPECT_FALSE(bool(s.Modele(0x1E).PresenceObligatoire));
  EXPECT_TRUE(bool(s.Modele(0x1F).PresenceObligatoire));
  const uint32_t td = s.Modeles()->NumeroParNom(QStringLiteral("Modèle4"));
  ASSERT_NE(td, 0u);
  EXPECT_EQ(s.Modeles()->Lire(td).Duree, 3);
  EXPECT_FALSE(bool(s.Modeles()->Lire(td).PresenceObligatoire));
  EXPECT_EQ(s.Base->XiTypologieCours()->Lire(s.Modeles()->Lire(td).NumeroTypologie).Nom, QStringLiteral("TD"));
  // A file of 12.0.0 registers no such converter.
  TStandModeles courant({12, 0, 0, 0});
  EXPECT_TRUE(!courant.NetBase->Convertisseurs() ||
              !courant.NetBase->Convertisseurs()->ContainsKey(
                  QStringLiteral("ReporterDureeDeTypologieSurModeleAvant12_0_0")));
  EXPECT_NE(dynamic_cast<TNetTypologieCours*>(courant.Descripteur("TYPOLOGIECOURS")), nullptr);
}

// The same file of 11.0, read whole by the product's reader: the models
// written back carry the durations (the typologies none). Without its
// models' table (as in a file older than the models), each typology gets a
// model that carries its duration and roll call.
TEST(NetTableKS_ModeleCours, FichierAncienLuEntier) {
  for (const bool avecModeles : {true, false}) {
    SCOPED_TRACE(avecModeles);
    essai::TOctetsAncienFormatKS f;
    f.Mot(3342).o.append(char(1)).append(char(3));
    f.Entier(4).Entier(4).Entier(11).Entier(0).Entier(0).Entier(0);
    f.Entier(avecModeles ? 4 : 3).Entier(0x10);
    const QByteArray identifiant("{4D1F3C22-7B5E-4F90-8D72-4E3B2C1A5F60}");
    f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
    f.Texte("PARAM").Entier(0);
    f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
    f.Donnee("TYPOLOGIECOURS", "TNetTypologieCoursAvant12_0_0",
             QByteArray::fromHex(essai::HexaEssai(cTypologiesAvant12NMCT).toLatin1()));
    if (avecModeles) {
      // The models refer to weighting 4, which this file does not hold: the
      // models are kept, with that error.
      // Texts of this format in Windows-1252: "Modèle1" is 7 bytes.
      QString octetsModeles = essai::HexaEssai(cModelesAvant12NMCT);
      octetsModeles.replace(QStringLiteral("080000004D6F64C3A86C65"), QStringLiteral("070000004D6F64E86C65"));
      f.Donnee("MODELECOURS", "TNetModeleCoursAvant12_0_0", QByteArray::fromHex(octetsModeles.toLatin1()));
    }
    f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("modeles.kal"));
    {
      QFile fichier(chemin);
      ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
      fichier.write(f.o);
    }
    essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
    TListeProxiesServicesInvocables proxies;
    auto service = Nouveau<essai::TServiceModeleCoursEssai>(stand.Base.Base.get());
    essai::InstallerServiceEssai<IServiceModeleCours>(proxies, service.get());
    stand.Base->SetListeProxies(&proxies);
    Ptr<IResultat> erreur;
    try {
      stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    } catch (EResultat& e) {
      stand.Base->SetListeProxies(nullptr);
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
    stand.Base->SetListeProxies(nullptr);
    TXiModeleCours* modeles = stand.Base->XiModeleCours();
    if (avecModeles) {
      EXPECT_EQ(modeles->NombreArticles(), 5);
      EXPECT_EQ(modeles->Lire(modeles->NumeroDepuisIdent(0x1E)).Nom, QStringLiteral("Modèle1"));
      EXPECT_EQ(modeles->Lire(modeles->NumeroDepuisIdent(0x1E)).Duree, 2);
      const uint32_t tp = modeles->NumeroParNom(QStringLiteral("Modèle5"));
      ASSERT_NE(tp, 0u);
      EXPECT_TRUE(bool(modeles->Lire(tp).PresenceObligatoire));
      EXPECT_EQ(modeles->Lire(tp).Duree, 4);
      continue;
    }
    // Typology name -> duration and roll call of its model.
    std::map<QString, std::pair<int32_t, bool>> parTypologie;
    for (const uint32_t numero : modeles->GetNumerosArticles()) {
      const TypeModeleCours m = modeles->Lire(numero);
      parTypologie[stand.Base->XiTypologieCours()->Lire(m.NumeroTypologie).Nom] = {m.Duree,
                                                                                   bool(m.PresenceObligatoire)};
    }
    const std::map<QString, std::pair<int32_t, bool>> attendus{{QStringLiteral("Aucun"), {0, false}},
                                                              {QStringLiteral("Cours"), {2, true}},
                                                              {QStringLiteral("TD"), {3, false}},
                                                              {QStringLiteral("TP"), {4, true}}};
    EXPECT_EQ(parTypologie, attendus);
  }
}

// A new base gets "Aucun", "Cours", "TD", "TP", "Option", "Aucun" the
// default; a refused one is left out; a table with rows gets none of the
// four, and, when the base forbids adding rows, no "Aucun" either.
TEST(NetTableKS_ModeleCours, TypologiesInitiales) {
  {
    TStandModeles s({12, 0, 1, 0});
    s.Base->XiTypologieCours()->Vider();
    auto service = Nouveau<essai::TServiceTypologieCoursEssai>(s.Base->XiTypologieCours());
    essai::InstallerServiceEssai<IServiceTypologieCours>(s, service.get());
    s.Base->CreerArticlesInitiaux(&TXiTypologieCours::Class(), false);
    EXPECT_EQ(service->Appels, (QStringList{"Aucun", "Cours", "TD", "TP", "Option"}));
    TXiTypologieCours* table = s.Base->XiTypologieCours();
    EXPECT_EQ(table->NombreArticles(), 5);
    EXPECT_EQ(table->NumeroTypologieParDefaut(), table->NumeroParNom(QStringLiteral("Aucun")));
    EXPECT_NE(table->NumeroTypologieParDefaut(), 0u);
    // Handled again: nothing more.
    s.Base->CreerArticlesInitiaux(&TXiTypologieCours::Class(), false);
    EXPECT_EQ(service->Appels.size(), 5);
  }
  {
    TStandModeles s({12, 0, 1, 0});
    s.Base->XiTypologieCours()->Vider();
    auto service = Nouveau<essai::TServiceTypologieCoursEssai>(s.Base->XiTypologieCours());
    service->Refuses << QStringLiteral("TD");
    essai::InstallerServiceEssai<IServiceTypologieCours>(s, service.get());
    s.Base->CreerArticlesInitiaux(&TXiTypologieCours::Class(), false);
    EXPECT_EQ(s.Base->XiTypologieCours()->NombreArticles(), 4);
  }
  {
    TStandModeles s({12, 0, 1, 0});
    s.Base->XiTypologieCours()->SupprimerArticle(s.Typologie);
    auto service = Nouveau<essai::TServiceTypologieCoursEssai>(s.Base->XiTypologieCours());
    essai::InstallerServiceEssai<IServiceTypologieCours>(s, service.get());
    s.Base->CreerArticlesInitiaux(&TXiTypologieCours::Class(), true);
    EXPECT_EQ(service->Appels, QStringList());
    EXPECT_EQ(s.Base->XiTypologieCours()->NumeroTypologieParDefaut(), 0u);
    s.Base->CreerArticlesInitiaux(&TXiTypologieCours::Class(), false);
    EXPECT_EQ(service->Appels, QStringList{"Aucun"});
  }
}

// --- SQL -------------------------------------------------------------------------------------

QString DeclarationNMCT(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(ADescripteur, {"TXiPonderation", "TXiTypologieCours", "TXiSite",
                                                        "TXiCopieUtilisateur", "TXiCopieGroupeUtilisateur",
                                                        "TXiModeleCours", "TXiSousFamille"});
}

TEST(NetTableKS_ModeleCours, SQL) {
  TStandModeles s({12, 0, 1, 0});
  EXPECT_EQ(DeclarationNMCT(s.Descripteur("TYPOLOGIECOURS")),
            "TABLE KAL_TYPOLOGIECOURS\nIDENT INTEGER NOT NULL\nCOULEUR INTEGER\nNOM VARCHAR (13) NOT NULL\n"
            "PK PK_KAL_TYPOLOGIECOURS (IDENT)\nINDEX IX_KAL_TYPOLOGIECOURS UNIQUE (NOM)");
  EXPECT_EQ(DeclarationNMCT(s.Descripteur("MODELECOURS")),
            "TABLE KAL_MODELECOURS\nIDENT INTEGER NOT NULL\nNOM VARCHAR (255)\nIDENTPROPRIETAIREMODELE INTEGER\n"
            "COURSMOBILE VARCHAR (3)\nFRACTIONNEMENT VARCHAR (50)\nIDENTTYPOLOGIE INTEGER NOT NULL\n"
            "IDENTPONDERATIONAVANTAPPORT INTEGER NOT NULL\nIDENTPONDERATIONAPRESAPPORT INTEGER NOT NULL\n"
            "IDENTSITE INTEGER\nEFFECTIF INTEGER\nMEMO VARCHAR (255)\nPROTECTIONCOURS VARCHAR (50)\n"
            "ACCESLIMITEUTILPROFIL VARCHAR (3)\nRESPECTDESPAUSES VARCHAR (3)\nPRESENCEOBLIGATOIRE VARCHAR (3)\n"
            "STATUSEXPORTATIONVELMARA VARCHAR (50)\nINDISPOSPARDEFAUT VARCHAR (4000)\nVOEUPARDEFAUT VARCHAR (4000)\n"
            "DUREE INTEGER\nPK PK_KAL_MODELECOURS (IDENT)\n"
            "FK FK_MODELECOURSPONDAVANTAPPORT (IDENTPONDERATIONAVANTAPPORT) T_Ponderation\n"
            "FK FK_MODELECOURSPONDAPRESAPPORT (IDENTPONDERATIONAPRESAPPORT) T_Ponderation\n"
            "FK FK_MODELECOURSTYPOLOGIE (IDENTTYPOLOGIE) T_TypologieCours\n"
            "FK FK_MODELECOURSSITE (IDENTSITE) T_Site\n"
            "FK FK_MODELECOURSCOPIEUTILISATEUR (IDENTPROPRIETAIREMODELE) T_CopieUtilisateur");
  EXPECT_EQ(DeclarationNMCT(s.Descripteur("PROTECTIONMODELECOURS")),
            "TABLE KAL_PROTECTIONMODELECOURS\nIDENT INTEGER NOT NULL\nIDENTMODELECRS INTEGER NOT NULL\n"
            "GENREADMINISTRE VARCHAR (25) NOT NULL\nIDENTUTILISATEUR INTEGER\nIDENTGROUPE INTEGER\n"
            "PK PK_KAL_PROTECTIONMODCRS (IDENT)\n"
            "FK FK_PROTECTIONMODCRS_COURS (IDENTMODELECRS) T_ModeleCours\n"
            "FK FK_PROTECTIONMODCRS_USER (IDENTUTILISATEUR) T_CopieUtilisateur\n"
            "FK FK_PROTECTIONMODCRS_GRPUSER (IDENTGROUPE) T_CopieGroupeUtilisateur");
  EXPECT_EQ(DeclarationNMCT(s.Descripteur("RELATIONMODELECOURSFAMILLE")),
            "TABLE KAL_REL_MODELECOURSFAMILLE\nIDENT INTEGER NOT NULL\nIDENTMODELECOURS INTEGER NOT NULL\n"
            "IDENTSOUSFAMILLE INTEGER NOT NULL\nPK PK_KAL_RELMODELECOURSFAMILLE (IDENT)\n"
            "FK FK_RELMODCOURSFAMMODELECOURS (IDENTMODELECOURS) T_ModeleCours\n"
            "FK FK_RELMODCOURSFAMSOUSFAMILLE (IDENTSOUSFAMILLE) T_SousFamille");

  AjouterNMCT(s.Modeles(), 7, [&s](TypeModeleCours& r) { r = ModeleNMCT(s); });
  AjouterNMCT(s.Base->XiProtectionModeleCours(), 8, [&s](TypeProtectionModeleCours& r) {
    r.NumeroModeleCours = s.Modeles()->NumeroDepuisIdent(7);
    r.Administre = {TypeGenreAdministre::Grp, s.Groupe};
  });
  TStructureChampIntegerDynArray indispo(QStringLiteral("I"));
  indispo.SetValeur(TIntegerDynArray{1, 2});
  TStructureChampIntegerDynArray voeu(QStringLiteral("V"));
  voeu.SetValeur(TIntegerDynArray{5});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("MODELECOURS")),
            QStringList{QStringLiteral("7, 'M1', 9, 'oui', 'Superposable', 7, 4, 5, 11, 25, 'Mm', 'AccesProtege', "
                                       "'oui', 'oui', 'oui', 'SVM_NonExporte', %1, %2, 3")
                            .arg(indispo.GetValeur(), voeu.GetValeur())});
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("PROTECTIONMODELECOURS")),
            QStringList{"8, 7, 'Groupe utilisateur', NULL, 13"});
}

}  // namespace modele_cours_stocke_test
}  // namespace ks
