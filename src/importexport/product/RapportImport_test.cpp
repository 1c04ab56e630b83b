/*
 * Checks the end-of-import report against exact texts, the flag predicates of status errors, and
 * the extraction and decoding of query-string parameters. A minimal import class exposes the
 * protected reset, and a fixture gives it the texts of four entities; a table of cases then feeds
 * counts in through the counting methods and compares the whole report, line breaks included. The
 * status and URL tests need no import and work on the error objects and the functions directly.
 */
#include "importexport/product/RapportImport.h"

#include <gtest/gtest.h>

#include "core/objects/ChainesRessources.h"

namespace ks {

// The first argument prefixes the names, so these texts are reached as
// RapportImportEssai_RS_EleveCree and so on. The plural texts hold one %d for the count, the
// singular ones none.
KS_CHAINE_RESSOURCE(RapportImportEssai, EleveCree, "Un étudiant a été ajouté")
KS_CHAINE_RESSOURCE(RapportImportEssai, ElevesCrees, "%d étudiants ont été ajoutés")
KS_CHAINE_RESSOURCE(RapportImportEssai, EleveModifie, "Une modification a été réalisée sur un étudiant")
KS_CHAINE_RESSOURCE(RapportImportEssai, ElevesModifies, "%d modifications ont été réalisées sur les étudiants")
KS_CHAINE_RESSOURCE(RapportImportEssai, VilleCreee, "Une ville a été ajoutée")
KS_CHAINE_RESSOURCE(RapportImportEssai, VillesCreees, "%d villes ont été ajoutées")
KS_CHAINE_RESSOURCE(RapportImportEssai, PaysCree, "Un pays a été ajouté")
KS_CHAINE_RESSOURCE(RapportImportEssai, PaysCrees, "%d pays ont été ajoutés")
KS_CHAINE_RESSOURCE(RapportImportEssai, CalendrierCree, "Un calendrier a été ajoutée")
KS_CHAINE_RESSOURCE(RapportImportEssai, CalendriersCrees, "%d calendriers ont été ajoutées")

namespace rapport_import_test {

// Only Eleve has modification texts. The other records leave Modif and Modifs null, and the tests
// on absent texts depend on that.
const TypeMessageRapportImport cMessages[] = {
    {"Eleve", &RapportImportEssai_RS_EleveCree, &RapportImportEssai_RS_ElevesCrees, &RapportImportEssai_RS_EleveModifie,
     &RapportImportEssai_RS_ElevesModifies},
    {"Ville", &RapportImportEssai_RS_VilleCreee, &RapportImportEssai_RS_VillesCreees},
    {"Pays", &RapportImportEssai_RS_PaysCree, &RapportImportEssai_RS_PaysCrees},
    {"Calendrier", &RapportImportEssai_RS_CalendrierCree, &RapportImportEssai_RS_CalendriersCrees},
};

// An import without fields or transfer, just enough to be instantiated; its public Initialiser
// gives the tests access to the protected InitialiserImport.
class TImportRapportEssai : public TImportAvecRapport {
  KS_CLASSE(TImportRapportEssai, TImportAvecRapport)
 public:
  TImportRapportEssai() : TImportAvecRapport(nullptr) {}
  void Initialiser() {
    TCorrespondanceImport correspondance(false);
    InitialiserImport(correspondance);
  }

 protected:
  void DeclarerChamps() override {}
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}
};

class RapportImport : public ::testing::Test {
 protected:
  RapportImport() {
    // The texts are set once. Later calls to Initialiser clear the counts but keep the texts,
    // which is why the cases can reset without giving them again.
    Import->InitialiserTexteRapport(cMessages);
    Import->Initialiser();
  }
  std::unique_ptr<TImportRapportEssai> Import = CreerImportExport<TImportRapportEssai>();
};

TEST_F(RapportImport, TextesDesRapports) {
  struct Cas {
    const char* nom;
    std::function<void(TImportRapportEssai&)> compter;
    QString rapport;
  };
  const Cas cas[] = {
      {"principale et autre",
       [](TImportRapportEssai& AImport) {
         // 3 picks the plural text and fills its %d, 1 picks the singular one. Ville is the single
         // entity that is not main, so the title is singular too.
         AImport.AjouterCreationEntite("Eleve", true, 3);
         AImport.AjouterCreationEntite("Ville", false, 1);
       },
       "\r\n- 3 étudiants ont été ajoutés\r\n\r\nAutre donnée créée ou modifiée\r\n\r\n- Une ville a été ajoutée"},
      {"autres seulement, sans titre",
       [](TImportRapportEssai& AImport) { AImport.AjouterCreationAutresEntites(TypeListeString({"Ville", "Pays", "ville"})); },
       "\r\n\r\n- 2 villes ont été ajoutées\r\n- Un pays a été ajouté"},
      {"plusieurs autres, modifications, lignes ignorées et en erreur",
       [](TImportRapportEssai& AImport) {
         // The modification is counted before the creation, yet the creation line comes first in
         // the report: inside one entity the order of the calls does not matter.
         AImport.AjouterModificationEntite("Eleve", true, 1);
         AImport.AjouterCreationEntite("ELEVE", false, 2);  // the flag of the first use stays
         AImport.AjouterCreationEntite("Ville", false, 1);
         AImport.AjouterCreationEntite("Pays", false, 1);
         AImport.SetNbLigneIgnoree(1);
         AImport.SetNbLignesErreurs(1);
       },
       "\r\n- 2 étudiants ont été ajoutés\r\n- Une modification a été réalisée sur un étudiant"
       "\r\n\r\nAutres données créées ou modifiées\r\n\r\n- Une ville a été ajoutée\r\n- Un pays a été ajouté"
       "\r\n\r\nUne ligne a été ignorée\r\n\r\nUne ligne n'a pas été traitée correctement"},
      {"rien, deux lignes ignorées", [](TImportRapportEssai& AImport) { AImport.SetNbLigneIgnoree(2); },
       "Aucune nouvelle donnée n'a été importée\r\n\r\n2 lignes ont été ignorées"},
      {"lignes en erreur", [](TImportRapportEssai& AImport) { AImport.SetNbLignesErreurs(4); },
       "Aucune nouvelle donnée n'a été importée\r\n\r\n4 lignes n'ont pas étés traitées correctement"},
      // A modification of an entity without its texts, or of an entity without record.
      {"sans texte",
       [](TImportRapportEssai& AImport) {
         // A counted entity keeps its line even when no text is found for it, so each of these two
         // calls gives a bare "- ".
         AImport.AjouterModificationEntite("Calendrier", true, 1);
         AImport.AjouterCreationEntite("Inconnue", true, 5);
       },
       "\r\n- \r\n- "},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The cases share one import: without this reset the counts of one case would add to those of
    // the next.
    Import->Initialiser();
    c.compter(*Import);
    EXPECT_EQ(Import->RecupererRapportFinal(), c.rapport);
  }
}

TEST_F(RapportImport, InitialiserRemetLesComptesAZero) {
  // Each counter gets a value other than zero first, so that the zeros below can only come from
  // the reset.
  Import->AjouterCreationEntite("Eleve", true, 2);
  Import->SetNbLigneIgnoree(3);
  Import->SetNbLignesErreurs(4);
  Import->Initialiser();
  EXPECT_EQ(Import->NbEntites(), 0);
  EXPECT_EQ(Import->NbLigneIgnoree(), 0);
  EXPECT_EQ(Import->NbLignesErreurs(), 0);
  EXPECT_EQ(Import->CodeErreur(), -1);
  // The reset list gives position 0 to the first entity asked for; "VILLE" finds it again despite
  // its case, and Eleve, being new, takes position 1.
  EXPECT_EQ(Import->IndiceEntite("Ville", false), 0);
  EXPECT_EQ(Import->IndiceEntite("VILLE", true), 0);
  EXPECT_EQ(Import->IndiceEntite("Eleve", true), 1);
  EXPECT_EQ(Import->TexteCreation("Eleve", 0), QString());
  EXPECT_EQ(Import->TexteCreation("eleve", 1), QString());  // the texts' keys are exact
  EXPECT_EQ(Import->TexteModification("Ville", 2), QString());
  EXPECT_EQ(Import->TexteModification("Eleve", 7), QStringLiteral("7 modifications ont été réalisées sur les étudiants"));
}

// 68 is 64 + 4, a failed document; 132 is 128 + 4, so its file is unavailable and, being at least
// 64, it is a document error as well. 64 alone is both a document error and a success, since it
// has no bit of the mask 52.
TEST(ErreurStatut, DrapeauxDuMot) {
  struct Cas {
    int32_t statut;
    bool echec, avertissement, document, fichier, ignore, reussi, annulation;
  } const cas[] = {
      {TErreurStatut::StatutDocumentNonInitialise, true, false, true, false, false, false, false},
      {TErreurStatut::StatutFichierIndisponible, true, false, true, true, false, false, false},
      {0, false, false, false, false, false, true, false},
      {8, false, true, false, false, false, true, false},
      {16, false, false, false, false, false, false, true},
      {32, false, false, false, false, true, false, false},
      {64, false, false, true, false, false, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.statut);
    // The error is held as an IResultat and the flags are reached through Supports, so the
    // interface query is tested along with the bits.
    Ptr<IResultat> resultat = Nouveau<TErreurStatut>(QStringLiteral("Fichier introuvable"), c.statut);
    Ptr<IErreurStatut> erreur;
    ASSERT_TRUE(Supports(resultat, erreur));
    EXPECT_TRUE(resultat->EstErreur());
    EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Fichier introuvable"));
    EXPECT_EQ(erreur->EstEchec(), c.echec);
    EXPECT_EQ(erreur->EstAvertissement(), c.avertissement);
    EXPECT_EQ(erreur->EstErreurDocument(), c.document);
    EXPECT_EQ(erreur->EstFichierIndisponible(), c.fichier);
    EXPECT_EQ(erreur->EstIgnore(), c.ignore);
    EXPECT_EQ(erreur->EstReussi(), c.reussi);
    EXPECT_EQ(resultat->EstAnnulation(), c.annulation);
  }
}

// Taking the first parameter out must leave a valid start: "?a=1&b=2" without a becomes "?b=2",
// the "?" staying for what follows.
TEST(ParametresURL, ExtractionEtDecodage) {
  struct Cas {
    QString nom, url;
    bool decoder;
    QString valeur, reste;
  } const cas[] = {
      {"a", "?a=1&b=2", false, "1", "?b=2"},
      {"b", "?a=1&b=2", false, "2", "?a=1"},
      {"b", "/page?a=1&b=x+y%C3%A9&c=3", true, "x yé", "/page?a=1&c=3"},
      {"b", "/page?a=1&b=x+y%C3%A9&c=3", false, "x+y%C3%A9", "/page?a=1&c=3"},
      {"c", "?a=1", false, "", "?a=1"},
      {"A", "?a=1", false, "", "?a=1"},  // names keep their case
      {"a", "?a=", true, "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE((c.nom + c.url).toStdString());
    // The extraction rewrites its URL argument, so it works on a copy of the constant case.
    QString url = c.url;
    EXPECT_EQ(ExtraireParametreURL(c.nom, url, c.decoder), c.valeur);
    EXPECT_EQ(url, c.reste);
  }
  EXPECT_EQ(DecoderParametreURL("x+y%C3%A9"), QStringLiteral("x yé"));
  // Outside a parameter value "+" stays a plus sign, and the cut "%2" at the end stays as it is.
  EXPECT_EQ(DecoderURLSimple("x+y%C3%A9%2"), QStringLiteral("x+yé%2"));
  EXPECT_EQ(DecoderURLSimple("%FF"), QString(QChar::ReplacementCharacter));
  // With the flag, "%20" before the "?" is decoded while "%41" after it is not; the next line
  // gives the same start without the flag and gets "A".
  EXPECT_EQ(DecoderURL("/a%20b?c=%41#%42", URL_DONT_UNESCAPE_EXTRA_INFO), QStringLiteral("/a b?c=%41#%42"));
  EXPECT_EQ(DecoderURL("/a%20b?c=%41", 0), QStringLiteral("/a b?c=A"));
}

}  // namespace rapport_import_test
}  // namespace ks
