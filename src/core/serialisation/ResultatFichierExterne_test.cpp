/*
 * Checks the external-file result on three paths: code to message, code to exception, and a trip
 * through both binary formatters. Codes without an enumerator recur throughout, because they must
 * keep their value while sharing the message of the undetermined error.
 */
#include "core/serialisation/ResultatFichierExterne.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Affichage.h"

namespace ks {
namespace {

using enum TypeCompteRenduActionFichierExterne;

TEST(ResultatFichierExterne, LeMessageEstCeluiDuCodeAvecSonComplement) {
  struct Cas {
    uint8_t code;
    const char* complement;
    const char* message;
    bool erreur;
  };
  // The codes are raw numbers so that the table also pins the enumerators' values, which are what
  // the stream stores. 12 and 255 lie beyond the last enumerator, 9; they count as errors because
  // only 0 does not.
  const Cas cas[] = {
      {0, "", "Succès", false},
      {2, "", "Le fichier externe n'existe pas dans la base", true},
      {3, "/base/a.doc", "Le fichier externe est utilisé par un autre processus (/base/a.doc)", true},
      {4, "", "Le fichier physique est desynchronisé des informations de la base", true},
      {6, "7", "L'article n'existe pas dans la base (7)", true},
      {9, "", "Erreur lors de la suppression du fichier physique", true},
      {1, "", "Erreur indéterminée", true},
      {12, "", "Erreur indéterminée", true},
      {255, "x", "Erreur indéterminée (x)", true},
  };
  for (const Cas& c : cas) {
    const Ptr<TResultatFichierExterne> r =
        Nouveau<TResultatFichierExterne>(TypeCompteRenduActionFichierExterne(c.code), QString::fromUtf8(c.complement));
    EXPECT_EQ(r->GetMessage(), QString::fromUtf8(c.message)) << int(c.code);
    EXPECT_EQ(r->EstErreur(), c.erreur) << int(c.code);
    EXPECT_EQ(uint8_t(Supports<IResultatFichierExterne>(r)->GetCode()), c.code);
  }
}

TEST(ResultatFichierExterne, LeverPorteLeResultat) {
  try {
    TResultatFichierExterne::Lever(CRFEX_FichierVerrouille, "a.doc");
    // Reached only if Lever returns instead of throwing.
    FAIL();
  } catch (const EResultat& e) {
    const Ptr<IResultatFichierExterne> r = Supports<IResultatFichierExterne>(e.ResultatPorte());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetCode(), CRFEX_FichierVerrouille);
    // The exception copied its message from the result when it was built, detail included.
    EXPECT_EQ(e.Message(), "Le fichier externe est utilisé par un autre processus (a.doc)");
  }
}

// Over the wire: the result's children, then the code and the detail; a
// code that names no outcome comes back as it went.
TEST(ResultatFichierExterne, FaitLAllerRetourParLesFormateurs) {
  for (const bool avecTaille : {false, true}) {
    auto* flux = new TMemoryStream;
    Detenu<TBinaryFormatter> f =
        avecTaille ? NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, true, flux)
                   : NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    // The accented detail checks that text outside ASCII survives the UTF-8 encoding.
    const Ptr<TResultatFichierExterne> envoye =
        Nouveau<TResultatFichierExterne>(CRFEX_FichierDesynchroniseBase, QStringLiteral("Lettre été.doc"));
    envoye->AjouterResultat(Nouveau<TResultatFichierExterne>(TypeCompteRenduActionFichierExterne(12), QString()).get());
    f->EcrireObjet(envoye.get(), TFSTout::Class());
    // Writing left the position at the end, so it is moved back before the same formatter reads.
    flux->SetPosition(0);
    const Ptr<IResultat> lu = Supports<IResultat>(f->LireObjet(TFSTout::Class()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->GetMessage(), envoye->GetMessage());
    EXPECT_EQ(Supports<IResultatFichierExterne>(lu)->GetCode(), CRFEX_FichierDesynchroniseBase);
    ASSERT_EQ(lu->NbResultats(), 1);
    // The child's code is compared as a number, since 12 has no enumerator to name it.
    EXPECT_EQ(uint8_t(Supports<IResultatFichierExterne>(lu->GetResultats()[0])->GetCode()), 12);
    // Nothing may be left over: a reader that skipped a field could still return a plausible
    // result, but would leave bytes behind.
    EXPECT_EQ(flux->Restant(), 0);
  }
}

}  // namespace
}  // namespace ks
