// The stored courses and their companion tables: the bytes of each layout
// (written by hand from the field tables), the references and their rules,
// the older layouts (state, weighting, memo, order numbers, modules), the
// local rows never written, the re-placing of courses under a grid
// conversion, whole older files read with the memo table before and after
// the courses, and the SQL declarations and values.
#include "model/stockage/NetTableKS_Cours.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace cours_stocke_test {

using essai::TStandStockage;

using essai::AjouterBrutEssai;

// A base at a data version with the rows courses refer to, under these
// Idents: subject 3, weightings 4 (the default) and 5, typologies 6 (the
// default) and 7, grouping 8, user copy 9, resource 10, site 11, user-group
// copy 13.
struct TStandCours : TStandStockage {
  uint32_t Matiere, Ponderation, Ponderation5, Typologie, Typologie7, Regroupement, Copie, Ressource, Site, Groupe;

  explicit TStandCours(const TypeVersion& AVersion) : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    b.XiMatiere()->Vider();
    b.XiPonderation()->Vider();
    b.XiTypologieCours()->Vider();
    b.XiSite()->Vider();
    Matiere = AjouterBrutEssai(b.XiMatiere(), 3);
    Ponderation =
        AjouterBrutEssai(b.XiPonderation(), 4, [](TypePonderation& r) { r.Numerateur = r.Denominateur = 60; });
    Ponderation5 = AjouterBrutEssai(b.XiPonderation(), 5, [](TypePonderation& r) {
      r.Numerateur = 30;
      r.Denominateur = 60;
    });
    b.XiPonderation()->SetNumeroPonderationParDefaut(Ponderation);
    Typologie =
        AjouterBrutEssai(b.XiTypologieCours(), 6, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("Aucun"); });
    Typologie7 = AjouterBrutEssai(b.XiTypologieCours(), 7, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("TD"); });
    b.XiTypologieCours()->SetNumeroTypologieParDefaut(Typologie);
    Regroupement =
        AjouterBrutEssai(b.XiRegroupementCours(), 8, [](TypeRegroupementCours& r) { r.Nom = QStringLiteral("G"); });
    Copie = AjouterBrutEssai(b.XiCopieUtilisateur(), 9);
    Ressource = AjouterBrutEssai(b.XiRessource(), 10);
    Site = AjouterBrutEssai(b.XiSite(), 11);
    Groupe = AjouterBrutEssai(b.XiCopieGroupeUtilisateur(), 13);
  }
  TXiCours* Cours() const { return Base->XiCours(); }
  // The row of the course of AIdent.
  TypeCours Ligne(uint32_t AIdent) const {
    const uint32_t n = Cours()->NumeroDepuisIdent(AIdent);
    if (n == 0) {
      ADD_FAILURE() << "no course " << AIdent;
      return {};
    }
    return Cours()->Lire(n);
  }
};

// Reads the named table's block (hexadecimal); the messages of the read's errors.
QStringList LireBlocNTCT(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, AHexa);
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// Hexadecimal text without its blanks, upper case.
QString HexaNTCT(const QString& AHexa) {
  return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
}

// The head of a block of one row of ident 7, then its marker.
const QString cUneLigne7NTCT = QStringLiteral("07000000 01000000 41725469");

// A block of the rows given in their stored form by the stored-record codec
// (behaviour tests; the bytes themselves are checked by hand elsewhere).
template <class T>
QString BlocNTCT(const std::vector<T>& ALignes) {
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

// --- the bytes of the current layouts ------------------------------------------------------

// A course holding every field, written by hand.
const QString cCoursNTCT = QStringLiteral(
    "07000000"             // Ident 7
    "01 02"                // CoursFils, TjsPose
    "0600000000000000"     // DomaineCours
    "0E00000000000000"     // DomainePotentiel
    "01 05 02"             // mobile; NonIdentique and NonEvaluable; Superposable
    "0A000000 04000000"    // Place 10, Duree 4
    "02000000"             // NombreSemaines 2
    "03000000"             // subject 3
    "04000000 05000000 04000000"  // weightings 4, 5, 4
    "07000000 08000000"    // typology 7, grouping 8
    "00"                   // RaisonEchec: not carried
    "56341200 01"          // Couleur, AccesProtege
    "09000000 00000000"    // owner 9, IdentMemo 0
    "19000000"             // EffectifCours 25
    "00 09000000"          // created by user copy 9
    "01 0A000000"          // last changed by resource 10
    "000000000000F03F"     // DateModif 1.0
    "03000000 0B000000"    // DerniereModif 3, site 11
    "02 01 00"             // SPN_NonExporte, RespecterPauses, not AppelOblig
    "02000000 4D6D");      // Memo "Mm"

TypeCours CoursNTCT(const TStandCours& s) {
  TypeCours r;
  s.Cours()->InitialiserNouvelArticle(r);
  r.ParenteCours = TypeParenteCours::CoursFils;
  r.Etat = TypeEtatCours::TjsPose;
  r.DomaineCours = TypeDomaine::DepuisValeur(0x6);
  r.DomainePotentiel = TypeDomaine::DepuisValeur(0xE);
  r.CoursMobile = true;
  r.Compactabilite = TypeEnsembleCompactabilite{TypeGenreCompactabilite::NonIdentique,
                                                TypeGenreCompactabilite::NonEvaluable};
  r.Fractionnement = TypeGenreFractionnement::Superposable;
  r.Place = 10;
  r.Duree = 4;
  r.NombreSemaines = 2;
  r.NumeroMatiere = s.Matiere;
  r.NumeroPonderationAvantApport = s.Ponderation;
  r.NumeroPonderationApresApport = s.Ponderation5;
  r.NumeroPonderationT2 = s.Ponderation;
  r.NumeroTypologie = s.Typologie7;
  r.NumeroRegroupement = s.Regroupement;
  r.RaisonEchec = TypeRaisonEchec::AucuneSolution;
  r.Couleur = 0x123456;
  r.Protection = TypeProtectionAcces::AccesProtege;
  r.Proprietaire = s.Copie;
  r.Memo = QStringLiteral("Mm");
  r.EffectifCours = 25;
  r.Createur = {TypeGenreModifiant::dmUtilisateur, s.Copie};
  r.DernierModifiant = {TypeGenreModifiant::dmRessource, s.Ressource};
  r.DateModif = 1.0;
  r.DerniereModif = 3;
  r.NumeroSite = s.Site;
  r.StatusExportationVelmara = TypeStatusExportationVelmara::SPN_NonExporte;
  r.RespecterPauses = true;
  r.AppelOblig = false;
  return r;
}

// A course writes the bytes of its field table; the bytes read into a fresh
// base give the same row (the reason of failure left Indetermine) and write
// the same bytes again, without error.
TEST(NetTableKS_Cours, EnregistrementCourant) {
  TStandCours s({12, 0, 1, 0});
  AjouterBrutEssai(s.Cours(), 7, [&s](TypeCours& r) { r = CoursNTCT(s); });
  const QString attendu = HexaNTCT(cUneLigne7NTCT + cCoursNTCT);
  EXPECT_EQ(essai::EcrireBlocEssai(s, "COURS"), attendu);

  TStandCours relu({12, 0, 1, 0});
  EXPECT_TRUE(LireBlocNTCT(relu, "COURS", attendu).isEmpty());
  const TypeCours r = relu.Ligne(7);
  TypeCours attenduRow = CoursNTCT(relu);
  attenduRow.Ident = 7;
  attenduRow.RaisonEchec = TypeRaisonEchec::Indetermine;
  EXPECT_EQ(r.ParenteCours, attenduRow.ParenteCours);
  EXPECT_EQ(r.Etat, attenduRow.Etat);
  EXPECT_EQ(r.Compactabilite, attenduRow.Compactabilite);
  EXPECT_EQ(r.NumeroPonderationApresApport, relu.Ponderation5);
  EXPECT_EQ(r.NumeroTypologie, relu.Typologie7);
  EXPECT_EQ(r.Createur.Numero, relu.Copie);
  EXPECT_EQ(r.DernierModifiant.Genre, TypeGenreModifiant::dmRessource);
  EXPECT_EQ(r.DernierModifiant.Numero, relu.Ressource);
  EXPECT_EQ(r.NumeroSite, relu.Site);
  EXPECT_EQ(r.Memo, QStringLiteral("Mm"));
  EXPECT_EQ(r.RaisonEchec, TypeRaisonEchec::Indetermine);
  EXPECT_EQ(r.Persistance, TypePersistance::epBase);
  EXPECT_EQ(r.AnciennePlace, 0);
  EXPECT_EQ(essai::EcrireBlocEssai(relu, "COURS"), attendu);
}

// The companion tables' bytes, one row each, written and read back.
TEST(NetTableKS_Cours, TablesVoisinesEcritesEtRelues) {
  struct Cas {
    const char* Nom;
    std::function<void(TStandCours&, uint32_t)> Remplir;  // the course's number
    QString Octets;
  };
  const Cas cas[] = {
      {"RELATIONCOURS",
       [](TStandCours& s, uint32_t c) {
         AjouterBrutEssai(s.Base->XiRelationCours(), 7, [&](TypeRelationCours& r) {
           r.NumeroRessource = s.Ressource;
           r.NumeroCours = c;
           r.NumeroOrdre = 2;
           r.DomaineRelation = TypeDomaine::DepuisValeur(0x6);
         });
       },
       QStringLiteral("07000000 0A000000 0C000000 02000000 0600000000000000")},
      {"RELATIONPARENTECOURS",
       [](TStandCours& s, uint32_t c) {
         const uint32_t fils = AjouterBrutEssai(s.Cours(), 14, [](TypeCours& r) { r.Ident = 14; });
         AjouterBrutEssai(s.Base->XiRelationParenteCours(), 7, [&](TypeRelationParenteCours& r) {
           r.NumeroCoursPere = c;
           r.NumeroCoursFils = fils;
         });
       },
       QStringLiteral("07000000 0C000000 0E000000")},
      {"REGROUPEMENTCOURS",
       [](TStandCours& s, uint32_t) {
         s.Base->XiRegroupementCours()->Vider();
         s.Base->XiRegroupementCours()->SetDernierIdent(0);
         AjouterBrutEssai(s.Base->XiRegroupementCours(), 7,
                          [](TypeRegroupementCours& r) { r.Nom = QStringLiteral("Gé"); });
       },
       QStringLiteral("07000000 03000000 47C3A9")},
      {"DISPONIBILITECOURS",
       [](TStandCours& s, uint32_t c) {
         AjouterBrutEssai(s.Base->XiDisponibiliteCours(), 7, [&](TypeDisponibiliteCours& r) {
           r.Genre = TypeGenreDisponibilite::GRDisponibilite;
           r.NumeroCours = c;
           r.PlaceDebut = 3;
           r.PlaceFin = 5;
           r.DomaineDisponibilite = TypeDomaine::DepuisValeur(0x2);
         });
       },
       QStringLiteral("07000000 0C000000 01 03000000 05000000 0200000000000000")},
      {"PROTECTIONCOURS",
       [](TStandCours& s, uint32_t c) {
         AjouterBrutEssai(s.Base->XiProtectionCours(), 7, [&](TypeProtectionCours& r) {
           r.NumeroCours = c;
           r.Administre = {TypeGenreAdministre::User, s.Copie};
         });
       },
       QStringLiteral("07000000 0C000000 01 09000000")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandCours s({12, 0, 1, 0});
    const uint32_t cours = AjouterBrutEssai(s.Cours(), 12, [&s](TypeCours& r) { r = CoursNTCT(s); });
    c.Remplir(s, cours);
    const QString attendu = HexaNTCT(cUneLigne7NTCT + c.Octets);
    const QString ecrit = essai::EcrireBlocEssai(s, c.Nom);
    EXPECT_EQ(ecrit, attendu);
    TStandCours relu({12, 0, 1, 0});
    AjouterBrutEssai(relu.Cours(), 12, [&relu](TypeCours& r) { r = CoursNTCT(relu); });
    AjouterBrutEssai(relu.Cours(), 14);
    if (QByteArray(c.Nom) == "REGROUPEMENTCOURS") relu.Base->XiRegroupementCours()->Vider();
    EXPECT_EQ(LireBlocNTCT(relu, c.Nom, attendu), QStringList());
    EXPECT_EQ(essai::EcrireBlocEssai(relu, c.Nom), attendu);
  }
}

// The curriculum link: Ident, course, curriculum, module.
TEST(NetTableKS_Cours, LienCursusEcritEtRelu) {
  const auto remplir = [](TStandCours& s) {
    const uint32_t cours = AjouterBrutEssai(s.Cours(), 12, [&s](TypeCours& r) { r = CoursNTCT(s); });
    const uint32_t cursus = AjouterBrutEssai(s.Base->XiCursus(), 20);
    const uint32_t module = AjouterBrutEssai(s.Base->XiModule(), 21);
    return std::array<uint32_t, 3>{cours, cursus, module};
  };
  TStandCours s({12, 0, 1, 0});
  const auto [cours, cursus, module] = remplir(s);
  AjouterBrutEssai(s.Base->XiRelationCoursCursus(), 7, [&, cours = cours, cursus = cursus, module = module](TypeRelationCoursCursus& r) {
    r.NumeroCours = cours;
    r.NumeroCursus = cursus;
    r.NumeroModule = module;
  });
  const QString attendu = HexaNTCT(cUneLigne7NTCT + "07000000 0C000000 14000000 15000000");
  EXPECT_EQ(essai::EcrireBlocEssai(s, "RELATIONCOURSCURSUS"), attendu);
  TStandCours relu({12, 0, 1, 0});
  remplir(relu);
  EXPECT_EQ(LireBlocNTCT(relu, "RELATIONCOURSCURSUS", attendu), QStringList());
  EXPECT_EQ(essai::EcrireBlocEssai(relu, "RELATIONCOURSCURSUS"), attendu);
}

// --- references ----------------------------------------------------------------------------

// Each reference of a course read under its rule: the number found and
// whether the read reports an error.
TEST(NetTableKS_Cours, ReferencesALaLecture) {
  struct Cas {
    const char* Nom;
    std::function<void(TypeNetCours&)> Modifier;
    std::function<uint32_t(const TypeCours&)> Champ;
    std::function<uint32_t(const TStandCours&)> Attendu;
    bool Erreur;
  };
  const Cas cas[] = {
      {"subject unknown: none, no error", [](TypeNetCours& e) { e.IdentMatiere = 99; },
       [](const TypeCours& r) { return r.NumeroMatiere; }, [](const TStandCours&) { return 0u; }, false},
      {"weighting 0: the default", [](TypeNetCours& e) { e.IdentPonderationAvantApport = 0; },
       [](const TypeCours& r) { return r.NumeroPonderationAvantApport; },
       [](const TStandCours& s) { return s.Ponderation; }, false},
      {"weighting unknown: the default", [](TypeNetCours& e) { e.IdentPonderationApresApport = 99; },
       [](const TypeCours& r) { return r.NumeroPonderationApresApport; },
       [](const TStandCours& s) { return s.Ponderation; }, false},
      {"weighting T2 unknown: the default", [](TypeNetCours& e) { e.IdentPonderationT2 = 98; },
       [](const TypeCours& r) { return r.NumeroPonderationT2; }, [](const TStandCours& s) { return s.Ponderation; },
       false},
      {"typology 0: none", [](TypeNetCours& e) { e.IdentTypologie = 0; },
       [](const TypeCours& r) { return r.NumeroTypologie; }, [](const TStandCours&) { return 0u; }, false},
      {"typology unknown: the default", [](TypeNetCours& e) { e.IdentTypologie = 99; },
       [](const TypeCours& r) { return r.NumeroTypologie; }, [](const TStandCours& s) { return s.Typologie; }, false},
      {"grouping unknown: none", [](TypeNetCours& e) { e.IdentRegroupement = 99; },
       [](const TypeCours& r) { return r.NumeroRegroupement; }, [](const TStandCours&) { return 0u; }, false},
      {"owner unknown: none", [](TypeNetCours& e) { e.IdentProprietaire = 99; },
       [](const TypeCours& r) { return r.Proprietaire; }, [](const TStandCours&) { return 0u; }, false},
      {"creator unknown: none", [](TypeNetCours& e) { e.IdentCreateur = 99; },
       [](const TypeCours& r) { return r.Createur.Numero; }, [](const TStandCours&) { return 0u; }, false},
      {"creator of another kind: none",
       [](TypeNetCours& e) {
         e.GenreCreateur = TypeGenreModifiant(5);
         e.IdentCreateur = 9;
       },
       [](const TypeCours& r) { return r.Createur.Numero; }, [](const TStandCours&) { return 0u; }, false},
      {"last modifier a resource", [](TypeNetCours& e) {
         e.GenreDernierModifiant = TypeGenreModifiant::dmRessource;
         e.IdentDernierModifiant = 10;
       },
       [](const TypeCours& r) { return r.DernierModifiant.Numero; }, [](const TStandCours& s) { return s.Ressource; },
       false},
      {"site 0: none", [](TypeNetCours& e) { e.IdentSite = 0; }, [](const TypeCours& r) { return r.NumeroSite; },
       [](const TStandCours&) { return 0u; }, false},
      {"site unknown: none and an error", [](TypeNetCours& e) { e.IdentSite = 99; },
       [](const TypeCours& r) { return r.NumeroSite; }, [](const TStandCours&) { return 0u; }, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandCours s({12, 0, 1, 0});
    TypeNetCours e;
    e.Ident = 7;
    e.IdentMatiere = 3;
    e.IdentPonderationAvantApport = e.IdentPonderationApresApport = e.IdentPonderationT2 = 5;
    e.IdentTypologie = 7;
    e.IdentSite = 11;
    c.Modifier(e);
    const QStringList erreurs = LireBlocNTCT(s, "COURS", BlocNTCT(std::vector{e}));
    EXPECT_EQ(!erreurs.isEmpty(), c.Erreur) << erreurs.join('\n').toStdString();
    if (c.Erreur) {
      EXPECT_TRUE(erreurs.join('\n').contains(QStringLiteral("TXiSite - IDENT = 99")));
    }
    EXPECT_EQ(c.Champ(s.Ligne(7)), c.Attendu(s));
  }
}

// The error of one course's conversion when it is written; "" when none.
QString ErreurEcritureNTCT(TNetXi* ADescripteur, uint32_t ANumero) {
  Ptr<IResultat> erreur;
  try {
    ADescripteur->ConvertirNumeroEnIdent(ANumero, erreur);
  } catch (EExceptionSerialisationArticle& e) {
    return e.GetResultat() ? e.GetResultat()->GetMessage() : e.Message();
  }
  QStringList messages;
  essai::MessagesEssai(erreur.get(), messages);
  return messages.join('\n');
}

// Writing: a local course or participation is refused before any field; an
// author 0 is written as 0 (a course whose author was lost is not lost in
// turn); a subject or a weighting 0 is an error.
TEST(NetTableKS_Cours, Ecriture) {
  TStandCours s({12, 0, 1, 0});
  const uint32_t local = AjouterBrutEssai(s.Cours(), 7, [&s](TypeCours& r) {
    r = CoursNTCT(s);
    r.Persistance = TypePersistance::epLocale;
  });
  EXPECT_EQ(ErreurEcritureNTCT(s.Descripteur("COURS"), local), QStringLiteral("Cours local"));
  const uint32_t sansAuteur = AjouterBrutEssai(s.Cours(), 8, [&s](TypeCours& r) {
    r = CoursNTCT(s);
    r.Createur = {TypeGenreModifiant::dmUtilisateur, 0};
    r.DernierModifiant = {TypeGenreModifiant::dmRessource, 0};
    r.Proprietaire = 0;
    r.NumeroSite = 0;
    r.NumeroRegroupement = 0;
    r.NumeroTypologie = 0;
  });
  EXPECT_EQ(ErreurEcritureNTCT(s.Descripteur("COURS"), sansAuteur), QString());
  const uint32_t sansMatiere = AjouterBrutEssai(s.Cours(), 9, [&s](TypeCours& r) {
    r = CoursNTCT(s);
    r.NumeroMatiere = 0;
    r.NumeroPonderationT2 = 0;
  });
  const QString erreur = ErreurEcritureNTCT(s.Descripteur("COURS"), sansMatiere);
  EXPECT_TRUE(erreur.contains(QStringLiteral("TXiMatiere - Numero = 0"))) << erreur.toStdString();
  EXPECT_TRUE(erreur.contains(QStringLiteral("TXiPonderation - Numero = 0"))) << erreur.toStdString();

  const uint32_t relation = AjouterBrutEssai(s.Base->XiRelationCours(), 7, [&](TypeRelationCours& r) {
    r.NumeroRessource = s.Ressource;
    r.NumeroCours = sansAuteur;
    r.Persistance = TypePersistance::epLocale;
  });
  EXPECT_EQ(ErreurEcritureNTCT(s.Descripteur("RELATIONCOURS"), relation), QStringLiteral("Relation cours locale"));
  // The block is refused with the rows' errors (what becomes of it is the base's).
  EXPECT_THROW(essai::EcrireBlocEssai(s, "COURS"), Exception);
}

// --- older layouts ---------------------------------------------------------------------------

// A course of 11.x written by hand: one weighting (5), T2 0, memo row 12.
const QString cCoursAvant12NTCT = QStringLiteral(
    "08000000 02 03"       // Ident 8, CoursSimple, Pose
    "0600000000000000 0600000000000000"
    "00 00 00"             // not mobile, no compactability, NonFractionnable
    "05000000 02000000 01000000"  // Place 5, Duree 2, NombreSemaines 1
    "03000000"             // subject 3
    "05000000"             // IdentPonderation 5
    "00000000"             // T2 0: the default
    "00000000 00000000"    // no typology, no grouping
    "03"                   // RaisonEchec: not taken
    "FF000000 00"          // Couleur, AccesLibre
    "00000000 0C000000"    // no owner, memo row 12
    "00000000"             // EffectifCours
    "00 00000000 00 00000000"
    "0000000000000000 00000000 00000000"  // DateModif, DerniereModif, no site
    "00 00 01");           // status, pauses, roll call

// The memo rows of 11.x written by hand: 12 "Mémo", 13 "Autre".
const QString cMemosNTCT = QStringLiteral(
    "0D000000 02000000"
    "41725469 0C000000 05000000 4DC3A96D6F"
    "41725469 0D000000 05000000 4175747265");

// The course of 11.x read: the one weighting before and after contribution;
// its memo from the memo rows whether they come before (given at once) or
// after it (given once the file is read, by the converter).
TEST(NetTableKS_Cours, CoursAvant12_0_0EtSonMemo) {
  for (const bool memosAvant : {true, false}) {
    SCOPED_TRACE(memosAvant ? "memos first" : "memos last");
    TStandCours s({12, 0, 0, 0});
    // The base read is of 11.0: its older layouts and its converters.
    s.NetBase->SetVersions({11, 0, 0, 0}, true);
    ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
    ASSERT_NE(dynamic_cast<TNetCoursAvant12_0_0*>(s.Descripteur("COURS")), nullptr);
    ASSERT_NE(dynamic_cast<TNetMemoCours*>(s.Descripteur("MEMOCOURS")), nullptr);
    const QString cours = HexaNTCT(QStringLiteral("08000000 01000000 41725469") + cCoursAvant12NTCT);
    if (memosAvant) {
      EXPECT_EQ(LireBlocNTCT(s, "MEMOCOURS", cMemosNTCT), QStringList());
    }
    EXPECT_EQ(LireBlocNTCT(s, "COURS", cours), QStringList());
    if (!memosAvant) {
      EXPECT_EQ(s.Ligne(8).Memo, QString());
      EXPECT_EQ(LireBlocNTCT(s, "MEMOCOURS", cMemosNTCT), QStringList());
    }
    Ptr<IResultat> erreur;
    s.NetBase->Convertisseurs()->TraiterPostLecture(erreur);
    EXPECT_FALSE(erreur);
    const TypeCours r = s.Ligne(8);
    EXPECT_EQ(r.Memo, QStringLiteral("Mémo"));
    EXPECT_EQ(r.NumeroPonderationAvantApport, s.Ponderation5);
    EXPECT_EQ(r.NumeroPonderationApresApport, s.Ponderation5);
    EXPECT_EQ(r.NumeroPonderationT2, s.Ponderation);
    EXPECT_EQ(r.Etat, TypeEtatCours::Pose);
    EXPECT_EQ(r.ParenteCours, TypeParenteCours::CoursSimple);
    EXPECT_EQ(r.RaisonEchec, TypeRaisonEchec::Indetermine);
    EXPECT_TRUE(bool(r.AppelOblig));
    // The memo rows are kept nowhere.
    EXPECT_EQ(s.Cours()->NombreArticles(), 1);
  }
}

// A memo Ident no memo row had, and 0, leave the memo empty.
TEST(NetTableKS_Cours, MemoAbsent) {
  TStandCours s({12, 0, 0, 0});
  s.NetBase->SetVersions({10, 5, 0, 0}, true);
  TypeNetCoursAvant12_0_0 a, b;
  a.Ident = 8;
  a.IdentMemo = 40;
  b.Ident = 9;
  b.IdentMemo = 0;
  EXPECT_EQ(LireBlocNTCT(s, "MEMOCOURS", cMemosNTCT), QStringList());
  EXPECT_EQ(LireBlocNTCT(s, "COURS", BlocNTCT(std::vector{a, b})), QStringList());
  Ptr<IResultat> erreur;
  s.NetBase->Convertisseurs()->TraiterPostLecture(erreur);
  EXPECT_EQ(s.Ligne(8).Memo, QString());
  EXPECT_EQ(s.Ligne(9).Memo, QString());
}

// Below 10.0.0 the state is the older one, mapped by ordinal; the bytes of
// one record written by hand, the others through the codec.
TEST(NetTableKS_Cours, EtatsAvant10_0_0) {
  TStandCours s({9, 5, 0, 0});
  ASSERT_NE(dynamic_cast<TNetCoursAvant10_0_0*>(s.Descripteur("COURS")), nullptr);
  // The record of 11.x with the older state 2 (_Pose) in place of Pose.
  const QString octets = HexaNTCT(QStringLiteral("08000000 01000000 41725469") + cCoursAvant12NTCT);
  EXPECT_EQ(LireBlocNTCT(s, "COURS", octets), QStringList());
  EXPECT_EQ(s.Ligne(8).Etat, TypeEtatCours::APoser) << "ordinal 3 is _APoser below 10.0.0";
  EXPECT_EQ(s.Ligne(8).NumeroPonderationApresApport, s.Ponderation5);

  const std::pair<uint8_t, TypeEtatCours> etats[] = {{0, TypeEtatCours::EnEchec},   {1, TypeEtatCours::Impose},
                                                     {2, TypeEtatCours::Pose},      {3, TypeEtatCours::APoser},
                                                     {4, TypeEtatCours::NonPlacable}, {9, TypeEtatCours::NonPlacable}};
  std::vector<TypeNetCoursAvant10_0_0> lignes;
  for (const auto& [ancien, nouveau] : etats) {
    TypeNetCoursAvant10_0_0 e;
    e.Ident = 20 + ancien;
    e.Etat = ancien;
    lignes.push_back(e);
  }
  EXPECT_EQ(LireBlocNTCT(s, "COURS", BlocNTCT(lignes)), QStringList());
  for (const auto& [ancien, nouveau] : etats) EXPECT_EQ(s.Ligne(20 + ancien).Etat, nouveau) << int(ancien);
}

// Older participations: a teacher twice in one course gets 1 and 2 in
// stored order, another resource 1; the older bytes written by hand.
TEST(NetTableKS_Cours, ParticipationsAvant12_0_0) {
  TStandCours s({11, 5, 0, 0});
  const uint32_t cours = AjouterBrutEssai(s.Cours(), 12);
  const uint32_t autre = AjouterBrutEssai(s.Base->XiRessource(), 15);
  const QString bloc = HexaNTCT(QStringLiteral("03000000 03000000"
                                               "41725469 01000000 0A000000 0C000000 0600000000000000"
                                               "41725469 02000000 0F000000 0C000000 0200000000000000"
                                               "41725469 03000000 0A000000 0C000000 0400000000000000"));
  EXPECT_EQ(LireBlocNTCT(s, "RELATIONCOURS", bloc), QStringList());
  TXiRelationCours* relations = s.Base->XiRelationCours();
  const auto ordre = [&](uint32_t AIdent) { return relations->Lire(relations->NumeroDepuisIdent(AIdent)).NumeroOrdre; };
  EXPECT_EQ(ordre(1), 1);
  EXPECT_EQ(ordre(2), 1);
  EXPECT_EQ(ordre(3), 2);
  EXPECT_EQ(relations->Lire(relations->NumeroDepuisIdent(3)).DomaineRelation, TypeDomaine::DepuisValeur(0x4));
  EXPECT_EQ(relations->Lire(relations->NumeroDepuisIdent(2)).NumeroRessource, autre);
  EXPECT_EQ(relations->NombreParCoursEtRessource(cours, s.Ressource), 2);
}

// Older groupings: the name in a short string of 8 places.
TEST(NetTableKS_Cours, RegroupementsAvant11_0_0) {
  TStandCours s({10, 0, 0, 0});
  s.Base->XiRegroupementCours()->Vider();
  const QString bloc = HexaNTCT(QStringLiteral("07000000 01000000 41725469 07000000"
                                               "0200 4700 E900 0000 0000 0000 0000 0000 0000"));
  EXPECT_EQ(LireBlocNTCT(s, "REGROUPEMENTCOURS", bloc), QStringList());
  TXiRegroupementCours* table = s.Base->XiRegroupementCours();
  EXPECT_EQ(table->Lire(table->NumeroDepuisIdent(7)).Nom, QStringLiteral("Gé"));
}

// Older curriculum links: the greatest module of the curriculum carrying the
// course's subject; none when no module carries it or the course is missing.
TEST(NetTableKS_Cours, ModuleDesLiensCursusAvant11_0_0) {
  TStandCours s({10, 5, 0, 0});
  TBaseXiKS& b = *s.Base.Base;
  const uint32_t autreMatiere = AjouterBrutEssai(b.XiMatiere(), 30);
  const uint32_t avecMatiere = AjouterBrutEssai(s.Cours(), 12, [&](TypeCours& r) { r.NumeroMatiere = s.Matiere; });
  AjouterBrutEssai(s.Cours(), 13, [&](TypeCours& r) { r.NumeroMatiere = autreMatiere; });
  const uint32_t cursus = AjouterBrutEssai(b.XiCursus(), 20);
  uint32_t modules[3];
  for (uint32_t i = 0; i < 3; ++i) {
    modules[i] =
        AjouterBrutEssai(b.XiModule(), 21 + i, [i](TypeModule& r) { r.Libelle = QStringLiteral("M%1").arg(i); });
    AjouterBrutEssai(b.XiRelationCursusModule(), 40 + i, [&](TypeRelationCursusModule& r) {
      r.NumeroCursus = cursus;
      r.NumeroModule = modules[i];
    });
  }
  // The subject is taught in the first two modules.
  for (uint32_t i = 0; i < 2; ++i)
    AjouterBrutEssai(b.XiMatiereCursus(), 50 + i, [&](TypeMatiereCursus& r) {
      r.NumeroMatiere = s.Matiere;
      r.GenreApport = TypeGenreApport::ApportModule;
      r.NumeroElement = modules[i];
    });
  const QString bloc = HexaNTCT(QStringLiteral("03000000 03000000"
                                               "41725469 01000000 0C000000 14000000"
                                               "41725469 02000000 0D000000 14000000"
                                               "41725469 03000000 63000000 14000000"));
  const QStringList erreurs = LireBlocNTCT(s, "RELATIONCOURSCURSUS", bloc);
  EXPECT_TRUE(erreurs.join('\n').contains(QStringLiteral("TXiCours - IDENT = 99"))) << erreurs.join('\n').toStdString();
  TXiRelationCoursCursus* liens = b.XiRelationCoursCursus();
  const auto lien = [&](uint32_t AIdent) { return liens->Lire(liens->NumeroDepuisIdent(AIdent)); };
  EXPECT_EQ(lien(1).NumeroCours, avecMatiere);
  EXPECT_EQ(lien(1).NumeroModule, std::max(modules[0], modules[1]));
  EXPECT_EQ(lien(2).NumeroModule, 0u);
  EXPECT_EQ(lien(3).NumeroModule, 0u);
}

// The descriptor by data version; the memo table only below 12.0.0, the
// curriculum links from 8.0.4.0.
TEST(NetTableKS_Cours, DescripteurSelonLaVersion) {
  struct Cas {
    TypeVersion Version;
    const char* Cours;
    const char* RelationCours;
    const char* Regroupement;
    const char* Cursus;
    bool Memo;
  };
  const Cas cas[] = {
      {{8, 0, 3, 0}, "TNetCoursAvant10_0_0", "TNetRelationCoursAvant12_0_0", "TNetRegroupementCoursAvant11_0_0", "",
       true},
      {{9, 5, 0, 0}, "TNetCoursAvant10_0_0", "TNetRelationCoursAvant12_0_0", "TNetRegroupementCoursAvant11_0_0",
       "TNetRelationCoursCursusAvant11_0_0", true},
      {{10, 0, 0, 0}, "TNetCoursAvant12_0_0", "TNetRelationCoursAvant12_0_0", "TNetRegroupementCoursAvant11_0_0",
       "TNetRelationCoursCursusAvant11_0_0", true},
      {{11, 0, 0, 0}, "TNetCoursAvant12_0_0", "TNetRelationCoursAvant12_0_0", "TNetRegroupementCours",
       "TNetRelationCoursCursus", true},
      {{12, 0, 0, 0}, "TNetCours", "TNetRelationCours", "TNetRegroupementCours", "TNetRelationCoursCursus", false},
  };
  const auto classe = [](TNetXi* ADescripteur) { return ADescripteur ? ADescripteur->ClassName() : QString(); };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Version.EnChaine(QStringLiteral("."), 0).toStdString());
    TStandCours s(c.Version);
    EXPECT_EQ(classe(s.Descripteur("COURS")), QString::fromLatin1(c.Cours));
    EXPECT_EQ(classe(s.Descripteur("RELATIONCOURS")), QString::fromLatin1(c.RelationCours));
    EXPECT_EQ(classe(s.Descripteur("REGROUPEMENTCOURS")), QString::fromLatin1(c.Regroupement));
    EXPECT_EQ(classe(s.Descripteur("RELATIONCOURSCURSUS")), QString::fromLatin1(c.Cursus));
    EXPECT_EQ(s.Descripteur("MEMOCOURS") != nullptr, c.Memo);
    EXPECT_EQ(classe(s.Descripteur("RELATIONPARENTECOURS")), QStringLiteral("TNetRelationParenteCours"));
    EXPECT_EQ(classe(s.Descripteur("DISPONIBILITECOURS")), QStringLiteral("TNetDisponibiliteCours"));
    EXPECT_EQ(classe(s.Descripteur("PROTECTIONCOURS")), QStringLiteral("TNetProtectionCours"));
  }
}

// --- protections -----------------------------------------------------------------------------

// An administered party read: a group or a user by its Ident; an Ident no
// copy carries gives 0 silently; a kind out of range an error.
TEST(NetTableKS_Cours, Protections) {
  TStandCours s({12, 0, 1, 0});
  const uint32_t cours = AjouterBrutEssai(s.Cours(), 12);
  const QString bloc = HexaNTCT(QStringLiteral("04000000 04000000"
                                               "41725469 01000000 0C000000 00 0D000000"
                                               "41725469 02000000 0C000000 01 09000000"
                                               "41725469 03000000 0C000000 01 63000000"
                                               "41725469 04000000 0C000000 05 09000000"));
  const QStringList erreurs = LireBlocNTCT(s, "PROTECTIONCOURS", bloc);
  EXPECT_TRUE(erreurs.join('\n').contains(QStringLiteral("Valeur hors bornes TypeGenreAdministre (5)")))
      << erreurs.join('\n').toStdString();
  TXiProtectionCours* table = s.Base->XiProtectionCours();
  const auto ligne = [&](uint32_t AIdent) { return table->Lire(table->NumeroDepuisIdent(AIdent)); };
  EXPECT_EQ(ligne(1).NumeroCours, cours);
  EXPECT_EQ(ligne(1).Administre, (TypeAdministre{TypeGenreAdministre::Grp, s.Groupe}));
  EXPECT_EQ(ligne(2).Administre, (TypeAdministre{TypeGenreAdministre::User, s.Copie}));
  EXPECT_EQ(ligne(3).Administre, (TypeAdministre{TypeGenreAdministre::User, 0}));
}

// --- grid conversion -------------------------------------------------------------------------

constexpr uint8_t cLundiASamediNTCT = 126;
constexpr uint8_t cLundiAVendrediNTCT = 62;

// A base read from the old grid (2 places an hour, 4 hours a day, Monday to
// Saturday: 8 places a day, non-place 48) into a new one.
struct TStandConversionNTCT {
  TStandCours Stand{TypeVersion{12, 0, 1, 0}};
  std::unique_ptr<TGestionConversionGrilleHoraire> Conversion;

  TStandConversionNTCT(int32_t APlacesParHeure, int32_t AHeuresParJour, uint8_t AJours) {
    auto* temps = Stand.Base.Temps();
    temps->FPlacesParHeure = 2;
    temps->FHeuresParJour = 4;
    temps->FJoursOuvres.SetValeur(cLundiASamediNTCT);
    Conversion = std::make_unique<TGestionConversionGrilleHoraire>(
        &Stand.NetBase->Gestionnaire(), Stand.Base.Base.get(), APlacesParHeure * AHeuresParJour, AHeuresParJour, AJours);
    Conversion->AffecterDonneesLues();
    Conversion->AffecterDonneesChoisies();
    // The time parameters of this base have no setters: the new grid by hand.
    temps->FPlacesParHeure = APlacesParHeure;
    temps->FHeuresParJour = AHeuresParJour;
    temps->FJoursOuvres.SetValeur(AJours);
    InscrireConversionGrille(Stand.Base.Base.get(), Conversion.get());
  }
  ~TStandConversionNTCT() { RetirerConversionGrille(Stand.Base.Base.get()); }
};

// Every course leaves reading unplaced (the new non-place, APoser) with its
// place, its state as read and its weeks recorded for the conversion.
TEST(NetTableKS_Cours, ReplacementSousConversionDeGrille) {
  struct Cas {
    const char* Nom;
    int32_t PlacesParHeure, HeuresParJour;
    uint8_t Jours;
    TypeParenteCours Parente;
    TypeEtatCours Etat;
    bool Mobile;
    int32_t Place, Duree;
    int32_t PlaceNotee;  // -1: the new non-place
    int32_t DureeLue;
    bool SemainesPerdues;
  };
  const auto simple = TypeParenteCours::CoursSimple;
  const auto fils = TypeParenteCours::CoursFils;
  const auto pere = TypeParenteCours::CoursPere;
  const auto pose = TypeEtatCours::Pose;
  const Cas cas[] = {
      {"second day, place 2 in the day", 2, 6, cLundiASamediNTCT, simple, pose, false, 10, 4, 14, 4, false},
      {"place 6 in the day, 6 long: still fits", 2, 6, cLundiASamediNTCT, simple, pose, false, 14, 6, 18, 6, false},
      {"too long for the day now", 2, 3, cLundiASamediNTCT, simple, TypeEtatCours::Impose, true, 14, 2, -1, 2, true},
      {"father at the old non-place", 2, 6, cLundiASamediNTCT, pere, TypeEtatCours::Impose, false, 48, 2, -1, 2, false},
      {"child at the old non-place", 2, 6, cLundiASamediNTCT, fils, pose, false, 48, 2, -1, 2, false},
      {"simple at the old non-place", 2, 6, cLundiASamediNTCT, simple, TypeEtatCours::TjsPose, false, 48, 2, -1, 2,
       false},
      {"failed: the place kept", 2, 6, cLundiASamediNTCT, simple, TypeEtatCours::EnEchec, false, 5, 2, 5, 2, false},
      {"to be placed at the old non-place", 2, 6, cLundiASamediNTCT, simple, TypeEtatCours::APoser, false, 48, 2, -1,
       2, false},
      {"mobile child on Saturday, no Saturday now", 2, 4, cLundiAVendrediNTCT, fils, pose, true, 41, 2, -1, 2, true},
      {"mobile father on Saturday", 2, 4, cLundiAVendrediNTCT, pere, pose, true, 41, 2, -1, 2, false},
      {"half the places an hour: 1 stays 1", 1, 4, cLundiASamediNTCT, simple, pose, false, 8, 1, 4, 1, false},
      {"longer than the new day", 2, 2, cLundiASamediNTCT, simple, TypeEtatCours::APoser, false, 3, 6, 3, 4, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandConversionNTCT s(c.PlacesParHeure, c.HeuresParJour, c.Jours);
    const int32_t nonPlace = s.Stand.Base.Temps()->GetNonPlace();
    TypeNetCours e;
    e.Ident = 7;
    e.ParenteCours = c.Parente;
    e.Etat = c.Etat;
    e.CoursMobile = c.Mobile;
    e.Place = c.Place;
    e.Duree = c.Duree;
    e.DomaineCours = TypeDomaine::DepuisValeur(0x6);
    e.IdentMatiere = 3;
    EXPECT_EQ(LireBlocNTCT(s.Stand, "COURS", BlocNTCT(std::vector{e})), QStringList());
    const TypeCours r = s.Stand.Ligne(7);
    EXPECT_EQ(r.Place, nonPlace);
    EXPECT_EQ(r.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(r.Duree, c.DureeLue);
    TypeInfosPositionCours infos;
    ASSERT_TRUE(s.Conversion->GetInfosDeReplacement(7, infos));
    EXPECT_EQ(infos.Place, c.PlaceNotee < 0 ? nonPlace : c.PlaceNotee);
    EXPECT_EQ(infos.Etat, c.Etat) << "the state read, not EnEchec";
    EXPECT_EQ(infos.Domaine, c.SemainesPerdues ? TypeDomaine{} : TypeDomaine::DepuisValeur(0x6));
    EXPECT_EQ(r.DomaineCours, infos.Domaine);
  }
}

// A course unavailability the new grid cannot hold is dropped, the course's
// others read and converted.
TEST(NetTableKS_Cours, IndisponibilitesSousConversionDeGrille) {
  TStandConversionNTCT s(2, 4, cLundiAVendrediNTCT);
  AjouterBrutEssai(s.Stand.Cours(), 12);
  TypeNetDisponibilite lundi, samedi;
  lundi.Ident = 1;
  lundi.IdentArticle = 12;
  lundi.PlaceDebut = 2;
  lundi.PlaceFin = 3;
  samedi.Ident = 2;
  samedi.IdentArticle = 12;
  samedi.PlaceDebut = 41;
  samedi.PlaceFin = 42;
  EXPECT_EQ(LireBlocNTCT(s.Stand, "DISPONIBILITECOURS", BlocNTCT(std::vector{lundi, samedi})), QStringList());
  TXiDisponibiliteCours* table = s.Stand.Base->XiDisponibiliteCours();
  EXPECT_EQ(table->NombreArticles(), 1);
  EXPECT_NE(table->NumeroDepuisIdent(1), 0u);
  EXPECT_EQ(table->NumeroDepuisIdent(2), 0u);
}

// --- whole older files -----------------------------------------------------------------------

// A planning base file of the earlier format (NetBaseKSEssai.h) of data
// version AVersion with one course (the bytes of cCoursAvant12NTCT, of 10.x
// and 11.x; below 10.0.0 its state byte 3 is the older _APoser) and the memo
// rows, written byte by byte, the memo table before or after the courses;
// texts in Windows-1252.
QByteArray FichierCoursNTCT(const TypeVersion& AVersion, bool AMemosAvant) {
  essai::TOctetsAncienFormatKS memos;
  memos.Entier(13).Entier(2);
  memos.Entier(MarqueurArticleEcrit).Entier(12).Texte("M\xE9mo");
  memos.Entier(MarqueurArticleEcrit).Entier(13).Texte("Autre");
  essai::TOctetsAncienFormatKS cours;
  cours.Entier(8).Entier(1).Entier(MarqueurArticleEcrit);
  cours.o.append(QByteArray::fromHex(HexaNTCT(cCoursAvant12NTCT).toLatin1()));

  essai::TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));
  f.Entier(4).Entier(4);
  for (int i = 0; i < 4; ++i) f.Entier(i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0);
  f.Entier(4).Entier(0x10);
  const QByteArray identifiant("{5B0E3C21-7A4D-4E8F-9C61-3D2A1B0F4E57}");
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  if (AMemosAvant) f.Donnee("MEMOCOURS", "TNetMemoCours", memos.o);
  f.Donnee("COURS", "TNetCours", cours.o);
  if (!AMemosAvant) f.Donnee("MEMOCOURS", "TNetMemoCours", memos.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  return f.o;
}

QStringList NomsDonneesNTCT(const QByteArray& AOctets) {
  const auto entier = [&](qsizetype APosition) {
    int32_t n = 0;
    std::memcpy(&n, AOctets.constData() + APosition, 4);
    return n;
  };
  QStringList noms;
  qsizetype position = AOctets.indexOf(QByteArray::fromHex("04000000") + "DATA");
  while (position >= 0 && position + 8 <= AOctets.size() && AOctets.mid(position + 4, 4) == "DATA") {
    position += 8;
    const int32_t longueurNom = entier(position);
    noms << QString::fromUtf8(AOctets.mid(position + 4, longueurNom));
    position += 4 + longueurNom;
    position += 4 + entier(position);
    position += 4 + entier(position);
  }
  return noms;
}

// A whole file of 9.x and of 11.x read by the product's reader, with the
// memo table before and after the courses: the course gets its memo either
// way, its one weighting both ways (here none: no weighting table is read),
// its state mapped; the base written back carries no memo table (the course
// itself is written once its subject's table is read from the file).
TEST(NetTableKS_Cours, FichiersAnciensLusEntiers) {
  QTemporaryDir dossier;
  const struct {
    const char* Nom;
    TypeVersion Version;
    TypeEtatCours Etat;
  } versions[] = {{"9.5", {9, 5, 0, 0}, TypeEtatCours::APoser}, {"11.0", {11, 0, 0, 0}, TypeEtatCours::Pose}};
  for (const auto& v : versions) {
    for (const bool memosAvant : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(v.Nom), memosAvant ? "memos first" : "memos last")
                       .toStdString());
      const QString chemin =
          dossier.filePath(QStringLiteral("%1-%2.kal").arg(QString::fromLatin1(v.Nom)).arg(int(memosAvant)));
      {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FichierCoursNTCT(v.Version, memosAvant));
      }
      // A program of 12.0 reads files from 9 on.
      essai::TStandNetBaseKS stand(true, TypeVersion{12, 0, 0, 1});
      Ptr<IResultat> erreur;
      try {
        stand.NetBase->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
      } catch (EResultat& e) {
        FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
      }
      ASSERT_TRUE(stand.NetBase->EstChargee());
      TXiCours* table = stand.Base->XiCours();
      const uint32_t numero = table->NumeroDepuisIdent(8);
      ASSERT_NE(numero, 0u);
      const TypeCours r = table->Lire(numero);
      EXPECT_EQ(r.Memo, QStringLiteral("Mémo"));
      EXPECT_EQ(r.Etat, v.Etat);
      EXPECT_EQ(r.NumeroPonderationAvantApport, r.NumeroPonderationApresApport);
      EXPECT_EQ(table->NombreArticles(), 1);
      const QByteArray ecrit = essai::OctetsFluxEssai(*stand.NetBase);
      const QStringList noms = NomsDonneesNTCT(ecrit);
      EXPECT_TRUE(noms.contains(QStringLiteral("COURS")));
      EXPECT_FALSE(noms.contains(QStringLiteral("MEMOCOURS")));
    }
  }
}

// --- SQL -------------------------------------------------------------------------------------

// The declaration of ADescripteur's table, its foreign keys toward tables of
// every class they name (each exported as "T_" + its class without "TXi").
QString DeclarationNTCT(TNetXi* ADescripteur) {
  return essai::DeclarationTableSQLEssai(
      ADescripteur, {"TXiMatiere", "TXiPonderation", "TXiTypologieCours", "TXiRegroupementCours", "TXiSite",
                     "TXiCopieUtilisateur", "TXiCopieGroupeUtilisateur", "TXiRessource", "TXiCours", "TXiCursus",
                     "TXiModule"});
}

TEST(NetTableKS_Cours, DeclarationsSQL) {
  TStandCours s({12, 0, 1, 0});
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("COURS")),
            "TABLE KAL_COURS\n"
            "IDENT INTEGER NOT NULL\nPARENTECOURS VARCHAR (50)\nETAT VARCHAR (50)\nDOMAINECOURS VARCHAR (160)\n"
            "DOMAINEPOTENTIEL VARCHAR (160)\nCOURSMOBILE VARCHAR (3)\nCOMPACTABILITE VARCHAR (255)\n"
            "FRACTIONNEMENT VARCHAR (50)\nPLACE INTEGER\nDUREE INTEGER\nNOMBRESEMAINES INTEGER\n"
            "IDENTMATIERE INTEGER NOT NULL\nIDENTPONDERATIONAVANTAPPORT INTEGER NOT NULL\n"
            "IDENTPONDERATIONAPRESAPPORT INTEGER NOT NULL\nIDENTPONDERATIONT2 INTEGER NOT NULL\n"
            "IDENTTYPOLOGIE INTEGER NOT NULL\nIDENTREGROUPEMENT INTEGER\nRAISONECHEC VARCHAR (50)\n"
            "COULEUR INTEGER\nPROTECTION VARCHAR (50)\nIDENTPROPRIETAIRE INTEGER\nMEMO VARCHAR (255)\n"
            "EFFECTIFCOURS INTEGER\nGENRECREATEUR VARCHAR (50)\nIDENTDERNIERMODIFIANT INTEGER\n"
            "GENREDERNIERMODIFIANT VARCHAR (50)\nIDENTCREATEUR INTEGER\nDATEMODIF DATETIME\n"
            "DERNIEREMODIF INTEGER\nIDENTSITE INTEGER\nSTATUSEXPORTATIONVELMARA VARCHAR (50)\n"
            "RESPECTERPAUSES VARCHAR (3)\nAPPELOBLIG VARCHAR (3)\n"
            "PK PK_KAL_COURS (IDENT)\n"
            "FK FK_COURSMATIERE (IDENTMATIERE) T_Matiere\n"
            "FK FK_COURSPONDERATIONAVANTAPPORT (IDENTPONDERATIONAVANTAPPORT) T_Ponderation\n"
            "FK FK_COURSPONDERATIONAPRESAPPORT (IDENTPONDERATIONAPRESAPPORT) T_Ponderation\n"
            "FK FK_COURSPONDERATIONT2 (IDENTPONDERATIONT2) T_Ponderation\n"
            "FK FK_COURSTYPOLOGIE (IDENTTYPOLOGIE) T_TypologieCours\n"
            "FK FK_COURSREGROUPEMENT (IDENTREGROUPEMENT) T_RegroupementCours\n"
            "FK FK_COURSSITE (IDENTSITE) T_Site\n"
            "FK FK_COURSPROPRIETAIRE (IDENTPROPRIETAIRE) T_CopieUtilisateur");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("RELATIONCOURS")),
            "TABLE KAL_REL_COURS\nIDENT INTEGER NOT NULL\nIDENTRESSOURCE INTEGER NOT NULL\n"
            "IDENTCOURS INTEGER NOT NULL\nDOMAINERELATION VARCHAR (160)\nNUMEROORDRE INTEGER\n"
            "PK PK_KAL_REL_COURS (IDENT)\n"
            "FK FK_REL_COURSRESSOURCE (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_REL_COURSCOURS (IDENTCOURS) T_Cours");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("RELATIONPARENTECOURS")),
            "TABLE KAL_REL_PARENTECOURS\nIDENT INTEGER NOT NULL\nIDENTCOURSPERE INTEGER NOT NULL\n"
            "IDENTCOURSFILS INTEGER NOT NULL\nPK PK_KAL_REL_PARENTECOURS (IDENT)\n"
            "INDEX IX_KAL_REL_PARENTECOURS UNIQUE (IDENTCOURSFILS)\n"
            "FK FK_RELPARENTECOURSCOURSPERE (IDENTCOURSPERE) T_Cours\n"
            "FK FK_RELPARENTECOURSCOURSFILS (IDENTCOURSFILS) T_Cours");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("REGROUPEMENTCOURS")),
            "TABLE KAL_REGROUPEMENTCOURS\nIDENT INTEGER NOT NULL\nNOM VARCHAR (8) NOT NULL\n"
            "PK PK_KAL_REGROUPEMENTCOURS (IDENT)\nINDEX IX_KAL_REGROUPEMENTCOURS UNIQUE (NOM)");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("RELATIONCOURSCURSUS")),
            "TABLE KAL_REL_COURSCURSUS\nIDENT INTEGER NOT NULL\nIDENTCOURS INTEGER NOT NULL\n"
            "IDENTCURSUS INTEGER NOT NULL\nIDENTMODULE INTEGER\nPK PK_KAL_REL_COURSCURSUS (IDENT)\n"
            "INDEX IX_KAL_REL_COURSCURSUS UNIQUE (IDENTCOURS, IDENTCURSUS)\n"
            "FK FK_REL_COURSCURSUSCOURS (IDENTCOURS) T_Cours\n"
            "FK FK_REL_COURSCURSUSCURSUS (IDENTCURSUS) T_Cursus");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("DISPONIBILITECOURS")),
            "TABLE KAL_DISPONIBILITECOURS\nIDENT INTEGER NOT NULL\nIDENTARTICLE INTEGER NOT NULL\n"
            "GENRE VARCHAR (50)\nPLACEDEBUT INTEGER\nPLACEFIN INTEGER\nDOMAINEDISPONIBILITE VARCHAR (160)\n"
            "PK PK_KAL_DISPONIBILITECOURS (IDENT)\n"
            "FK FK_DISPONIBILITECOURSCOURS (IDENTARTICLE) T_Cours");
  EXPECT_EQ(DeclarationNTCT(s.Descripteur("PROTECTIONCOURS")),
            "TABLE KAL_PROTECTIONCOURS\nIDENT INTEGER NOT NULL\nIDENTCOURS INTEGER NOT NULL\n"
            "GENREADMINISTRE VARCHAR (25) NOT NULL\nIDENTUTILISATEUR INTEGER\nIDENTGROUPE INTEGER\n"
            "PK PK_KAL_PROTECTIONCOURS (IDENT)\n"
            "FK FK_PROTECTIONCOURS_COURS (IDENTCOURS) T_Cours\n"
            "FK FK_PROTECTIONCOURS_USER (IDENTUTILISATEUR) T_CopieUtilisateur\n"
            "FK FK_PROTECTIONCOURS_GRPUSER (IDENTGROUPE) T_CopieGroupeUtilisateur");
}

// The values of a course's columns as the export fills them: the
// enumerations' texts ("Toujours posé", the compactability members joined),
// the reason of failure always Indetermine, each author in its own column.
TEST(NetTableKS_Cours, ValeursSQL) {
  TStandCours s({12, 0, 1, 0});
  AjouterBrutEssai(s.Cours(), 7, [&s](TypeCours& r) { r = CoursNTCT(s); });
  const QStringList lignes = essai::LignesSQL(s.Descripteur("COURS"));
  ASSERT_EQ(lignes.size(), 1);
  // The colour, the date and the week sets in the texts of their column kinds.
  TStructureChampCouleur couleur(QStringLiteral("C"));
  couleur.SetValeur(int32_t(0x123456));
  TStructureChampDate date(QStringLiteral("D"));
  date.SetValeur(1.0);
  TStructureChampDomaine semaines(QStringLiteral("S"));
  semaines.SetValeur(TypeDomaine::DepuisValeur(0x6));
  TStructureChampDomaine potentielles(QStringLiteral("P"));
  potentielles.SetValeur(TypeDomaine::DepuisValeur(0xE));
  EXPECT_EQ(lignes[0],
            QStringLiteral("7, 'CoursFils', 'Toujours posé', %1, %2, 'oui', 'NonIdentique, NonEvaluable', "
                           "'Superposable', 10, 4, 2, 3, 4, 5, 4, 7, 8, 'Indetermine', %3, 'AccesProtege', 9, 'Mm', 25, "
                           "'dmUtilisateur', 10, 'dmRessource', 9, %4, 3, 11, 'SVM_NonExporte', 'oui', 'non'")
                .arg(semaines.GetValeur(), potentielles.GetValeur(), couleur.GetValeur(), date.GetValeur()));

  AjouterBrutEssai(s.Base->XiProtectionCours(), 1, [&](TypeProtectionCours& r) {
    r.NumeroCours = s.Cours()->NumeroDepuisIdent(7);
    r.Administre = {TypeGenreAdministre::User, s.Copie};
  });
  AjouterBrutEssai(s.Base->XiProtectionCours(), 2, [&](TypeProtectionCours& r) {
    r.NumeroCours = s.Cours()->NumeroDepuisIdent(7);
    r.Administre = {TypeGenreAdministre::Grp, s.Groupe};
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("PROTECTIONCOURS")),
            (QStringList{"1, 7, 'Utilisateur', 9, NULL", "2, 7, 'Groupe utilisateur', NULL, 13"}));
}

}  // namespace cours_stocke_test
}  // namespace ks
