// The report-card and transcript templates' services: the new row's values
// and option bytes, the label rules, the one default, the field changes and
// the school-life rule, the bulk changes' results, the deletion refusals.
#include "services/grading/ServiceMaquette.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include "core/objects/Exception.h"
#include "model/interfaces/ServiceKS_MaquetteBulletin.h"
#include "model/interfaces/ServiceKS_MaquetteReleve.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_maquette_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;

// Gives the set's raw bytes as lowercase hex, two digits per byte in memory order, so a test can
// compare a whole option set at once. With value n in bit n, a one-byte set holding values 0 and 6
// is 0100 0001 and reads "41".
template <class S>
QByteArray OctetsDe(const S& AEnsemble) {
  return QByteArray(reinterpret_cast<const char*>(AEnsemble.Octets()), S::NombreOctets).toHex();
}

// Members are initialised in declaration order: B and both service pointers are taken from Stand,
// so Stand must stay first.
struct TStandMaquettes {
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceMaquetteBulletin> Bulletins = Stand.Local<IServiceMaquetteBulletin>();
  Ptr<IServiceMaquetteReleve> Releves = Stand.Local<IServiceMaquetteReleve>();
  uint32_t Entete = 0, Signature = 0;

  TStandMaquettes() {
    // Both tables must start empty: a leftover default would keep the first template a test
    // creates from becoming the default.
    B.XiMaquetteBulletin()->Vider();
    B.XiMaquetteReleve()->Vider();
    Entete = TBaseKSTest::CreerDepuisDefauts(B.XiEntete(), [](TypeEntete& e) { e.Libelle = "E"; });
    // A new template takes the main letterhead, so this row has to be designated before any test
    // calls Creer.
    B.XiEntete()->SetNumeroEntetePrincipal(Entete);
    Signature = TBaseKSTest::CreerDepuisDefauts(B.XiSignature(), [](TypeSignature& s) { s.Libelle = "S"; });
    Accorder(true);
  }
  // Reconnects with a profile that holds the template right or no right at all. A test can call it
  // midway to withdraw the right while keeping the rows it has created.
  void Accorder(bool ADroit) {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, ADroit ? TypeEnsembleDroits::De({Droit::CreerMaquette}) : TypeEnsembleDroits::De({}));
  }
  // Creates through the service, not the table, so the label rules and the choice of default
  // apply. A refusal is not caught here and fails the calling test; use Refus where one is
  // expected.
  uint32_t Bulletin(const QString& ALibelle) {
    uint32_t n = 0;
    Stand.AppelDistant([&] { Bulletins->Creer(ALibelle, n); });
    return n;
  }
  // Reads the row straight from the table, so the assertions see what was stored and not what a
  // service call reported.
  TypeMaquetteBulletin Lire(uint32_t A) { return B.XiMaquetteBulletin()->Lire(A); }
  // Runs a call and names its refusal: the class name of the carried result, that result's message
  // if it is not a TObject, or the class name and message of another Exception. An empty string
  // means that nothing was thrown, or that the exception carried no result.
  template <class F>
  QString Refus(F&& AAppel) {
    try {
      Stand.AppelDistant(AAppel);
    } catch (const EResultat& e) {
      // A bulk refusal nests the element's result inside others, so the loop goes down through the
      // first child until it reaches a result without children. Only the first refusal is named
      // this way.
      Ptr<IResultat> r = e.ResultatPorte();
      while (r && r->NbResultats() > 0) r = r->GetResultats()[0];
      // IResultat is an interface, so the cast is what gives access to ClassName. A null result
      // casts to null and ends as an empty string.
      const TObject* objet = dynamic_cast<const TObject*>(r.get());
      return objet ? objet->ClassName() : r ? r->GetMessage() : QString();
    } catch (const Exception& e) {
      return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return {};
  }
};

// A new template: its texts, the main letterhead and its option sets bit
// for bit (value n in bit n); the first one of a table becomes its default.
TEST(ServiceMaquette, NouvelleLigne) {
  TStandMaquettes t;
  const uint32_t b = t.Bulletin("  Bulletin trimestriel  ");
  const TypeMaquetteBulletin m = t.Lire(b);
  EXPECT_EQ(m.Libelle, "Bulletin trimestriel");
  EXPECT_TRUE(bool(m.EstParDefaut)) << "a table without a default gets one";
  EXPECT_EQ(m.Titre, "Bulletin du <<Période>>");
  EXPECT_EQ(m.NomEntete, "QUARN SOLVANE");
  EXPECT_EQ(m.NumeroEntete, t.Entete);
  EXPECT_EQ(m.LibelleAppreciation, "Appréciations");
  EXPECT_EQ(m.LibelleCorrection, "Correction");
  EXPECT_EQ(m.LibelleMoyenneCorrigee, "Moyenne corrigée");
  EXPECT_EQ(m.NomSignataire, "Le chef d'établissement");
  EXPECT_EQ(m.NumeroSignature, 0u);
  const QByteArray octets = OctetsDe(m.OptionsAffichageEleve) + ' ' + OctetsDe(m.OptionsAffichageDestinataire) + ' ' +
                            OctetsDe(m.OptionsAffichageMentionParticuliere) + ' ' +
                            OctetsDe(m.OptionsAffichageServiceEtMoyenne) + ' ' + OctetsDe(m.OptionsAffichageQuelsServices) +
                            ' ' + OctetsDe(m.OptionsAffichageQuelsSousServices) + ' ' +
                            OctetsDe(m.OptionsAffichageVieScolaire) + ' ' + OctetsDe(m.OptionsAffichageAppreciation);
  EXPECT_EQ(octets, "41 0d 00 68180000 ff ff 02 03");
  // The table has a default by now, so the second template must leave it alone.
  EXPECT_FALSE(bool(t.Lire(t.Bulletin("Second")).EstParDefaut));

  uint32_t r = 0;
  t.Stand.AppelDistant([&] { t.Releves->Creer("Relevé", r); });
  const TypeMaquetteReleve x = t.B.XiMaquetteReleve()->Lire(r);
  EXPECT_EQ(x.Titre, "Relevé du <<Période>>");
  // The report cards already have a default here, so this shows that each table keeps its own.
  EXPECT_TRUE(bool(x.EstParDefaut));
  EXPECT_EQ(OctetsDe(x.OptionsAffichageEleve) + ' ' + OctetsDe(x.OptionsAffichageDestinataire) + ' ' +
                OctetsDe(x.OptionsAffichageDevoirs) + ' ' + OctetsDe(x.OptionsAffichageVieScolaire),
            "41 05 30 02");
}

// Labels: trimmed, 50 characters kept, never empty, unique; one default,
// moved, never designated again.
TEST(ServiceMaquette, LibellesEtDefaut) {
  TStandMaquettes t;
  // Starts at a non-zero value so that the check below proves a refused Creer resets the number to
  // 0.
  uint32_t n = 7;
  EXPECT_EQ(t.Refus([&] { t.Bulletins->Creer("   ", n); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(n, 0u);
  const QString long60 = QString(60, u'x');
  const uint32_t a = t.Bulletin(long60);
  EXPECT_EQ(t.Lire(a).Libelle, QString(50, u'x'));
  // The 60 characters are cut to the same 50 as the first label, so the clash appears only after
  // the cut.
  EXPECT_FALSE(t.Refus([&] { t.Bulletins->Creer(long60, n); }).isEmpty()) << "the label exists";
  const uint32_t b = t.Bulletin("B");
  EXPECT_EQ(t.Refus([&] { t.Bulletins->ModifierLibelle(b, " "); }), "TResultatBaseModificationImpossible");
  EXPECT_EQ(t.Lire(b).Libelle, "B");

  // The first template created in the emptied table is already the default.
  EXPECT_EQ(t.Refus([&] { t.Bulletins->ModifierEstParDefaut(a); }), "TResultatBaseAffectationMaquetteParDefaut");
  t.Stand.AppelDistant([&] { t.Bulletins->ModifierEstParDefaut(b); });
  EXPECT_FALSE(bool(t.Lire(a).EstParDefaut));
  EXPECT_TRUE(bool(t.Lire(b).EstParDefaut));
  EXPECT_EQ(t.B.XiMaquetteBulletin()->NumeroMaquetteParDefaut(), b);

  // The default and a template a class names are kept; the others go.
  const uint32_t c = t.Bulletin("C"), d = t.Bulletin("D");
  TypeRessource classe;
  t.B.XiRessource()->InitialiserArticle(classe, TypeGenreRessource::Classe);
  classe.Nom = "6A";
  // This reference alone protects c, which is not the default; b is refused as the default, and d
  // has neither protection.
  classe.NumeroMaquetteBulletin = c;
  t.B.XiRessource()->CreerArticle(classe);
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] { r = t.Bulletins->SupprimerTableau(TCardinalDynArray{b, c, d}, O::OOT_ContinuerSiErreur); });
  EXPECT_TRUE(r);
  EXPECT_TRUE(t.B.XiMaquetteBulletin()->ArticleExiste(b));
  EXPECT_TRUE(t.B.XiMaquetteBulletin()->ArticleExiste(c));
  EXPECT_FALSE(t.B.XiMaquetteBulletin()->ArticleExiste(d));
}

// Field changes: texts cut without trimming, the headings kept on a blank
// text; the letterhead required, the signature 0 or existing; the school-life
// rule on both Ajouter and Enlever; the bulk result reports what was refused.
TEST(ServiceMaquette, ChampsEtEnsembles) {
  TStandMaquettes t;
  const uint32_t a = t.Bulletin("A"), b = t.Bulletin("B");
  const TCardinalDynArray deux{a, b};
  IServiceMaquetteBulletin& s = *t.Bulletins;
  t.Stand.AppelDistant([&] {
    // 45 characters go in and 40 are stored.
    s.ModifierTitreTableau(deux, QString(45, u't'), O::OOT_AnnulerSiErreur);
    s.ModifierLibelleCorrectionTableau(deux, "   ", O::OOT_AnnulerSiErreur);
    s.ModifierNomSignataireTableau(deux, " Le proviseur ", O::OOT_AnnulerSiErreur);
    s.ModifierNumeroSignatureTableau(deux, t.Signature, O::OOT_AnnulerSiErreur);
  });
  // Reads b, the second element, to show that the bulk change went past the first one.
  EXPECT_EQ(t.Lire(b).Titre, QString(40, u't'));
  EXPECT_EQ(t.Lire(b).LibelleCorrection, "Correction");
  EXPECT_EQ(t.Lire(b).NomSignataire, " Le proviseur ");
  EXPECT_EQ(t.Lire(b).NumeroSignature, t.Signature);
  EXPECT_EQ(t.Refus([&] { s.ModifierNumeroEnteteTableau(deux, 0, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible");
  EXPECT_EQ(t.Lire(a).NumeroEntete, t.Entete);
  // The stand created a single signature, so this number designates none.
  EXPECT_EQ(t.Refus([&] { s.ModifierNumeroSignatureTableau(deux, t.Signature + 50, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible");
  t.Stand.AppelDistant([&] { s.ModifierNumeroSignatureTableau(deux, 0, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.Lire(a).NumeroSignature, 0u);

  using enum TypeOptionsVieScolairePourReleveEtBulletin;
  using V = TypeEnsembleOptionVieScolairePourReleveEtBulletin;
  t.Stand.AppelDistant([&] {
    s.AjouterOptionsAffichageVieScolaireTableau(deux, V{TOVSRB_AfficherHeuresCoursObligatoireManques},
                                               O::OOT_AnnulerSiErreur);
  });
  // The new set holds value 1 and the hours, value 2: binary 110, hence "06".
  EXPECT_EQ(OctetsDe(t.Lire(a).OptionsAffichageVieScolaire), "06");
  t.Stand.AppelDistant([&] {
    s.EnleverOptionsAffichageVieScolaireTableau(deux, V{TOVSRB_AfficherAbsencesInjustifiees}, O::OOT_AnnulerSiErreur);
  });
  // Removing value 1 from 06 would leave 04, the hours alone; the school-life rule clears that
  // too.
  EXPECT_EQ(OctetsDe(t.Lire(a).OptionsAffichageVieScolaire), "00") << "the hours go with the last absences";
  t.Stand.AppelDistant([&] {
    s.AjouterOptionsAffichageVieScolaireTableau(deux, V{TOVSRB_AfficherHeuresCoursObligatoireManques},
                                               O::OOT_AnnulerSiErreur);
  });
  EXPECT_EQ(OctetsDe(t.Lire(a).OptionsAffichageVieScolaire), "00") << "nor come without them";

  // A template that no longer exists: the others changed, the missing one reported.
  const TCardinalDynArray avecAbsent{a, b + 40};
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] { r = s.ModifierTitreTableau(avecAbsent, "Bilan", O::OOT_ContinuerSiErreur); });
  EXPECT_EQ(t.Lire(a).Titre, "Bilan");
  // An assertion that stops the test, because the next line dereferences r.
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  // Without the right: under option 1 nothing changes and the refusals come back; option 0 raises.
  t.Accorder(false);
  t.Stand.AppelDistant([&] { r = s.ModifierTitreTableau(deux, "Sans droit", O::OOT_ContinuerSiErreur); });
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(t.Lire(a).Titre, "Bilan");
  EXPECT_EQ(t.Refus([&] { s.ModifierTitreTableau(deux, "Sans droit", O::OOT_AnnulerSiErreur); }),
            "TResultatBaseDroitsInsuffisants");
  // b is not the default, so the missing right is the only reason left to refuse.
  EXPECT_EQ(t.Refus([&] { s.ModifierEstParDefaut(b); }), "TResultatBaseDroitsInsuffisants");
}

// The transcript templates follow the same rules on their own table.
TEST(ServiceMaquette, Releves) {
  TStandMaquettes t;
  uint32_t a = 0, b = 0;
  t.Stand.AppelDistant([&] {
    // Both are created in one call, yet b must already see a as the default.
    t.Releves->Creer("A", a);
    t.Releves->Creer("B", b);
  });
  EXPECT_EQ(t.Refus([&] { t.Releves->ModifierEstParDefaut(a); }), "TResultatBaseAffectationMaquetteParDefaut");
  using enum TypeOptionsDevoirsPourReleve;
  t.Stand.AppelDistant([&] {
    t.Releves->ModifierEstParDefaut(b);
    t.Releves->EnleverOptionsAffichageDevoirsTableau(TCardinalDynArray{a}, {TODR_AfficherCommentaireDevoir},
                                                     O::OOT_AnnulerSiErreur);
  });
  EXPECT_FALSE(bool(t.B.XiMaquetteReleve()->Lire(a).EstParDefaut));
  EXPECT_EQ(t.B.XiMaquetteReleve()->NumeroMaquetteParDefaut(), b);
  // The set starts at 30, values 4 and 5; taking out the comment option, value 4, leaves 20.
  EXPECT_EQ(OctetsDe(t.B.XiMaquetteReleve()->Lire(a).OptionsAffichageDevoirs), "20");
  // b became the default above, so its deletion is refused, and under this option the refusal is
  // raised.
  EXPECT_FALSE(t.Refus([&] { t.Releves->SupprimerTableau(TCardinalDynArray{b}, O::OOT_AnnulerSiErreur); }).isEmpty());
  EXPECT_TRUE(t.B.XiMaquetteReleve()->ArticleExiste(b));
}

}  // namespace service_maquette_test
}  // namespace ks
