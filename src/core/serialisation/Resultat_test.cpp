/*
 * Exercises result trees in memory first, then their passage through the binary formatters. The
 * in-memory tests fix the order of the walk, the choice of exception class and the composed
 * message. The stream tests write a tree or an exception, rewind, and read it back from the same
 * stream, with templates repeating the checks for the formatter with sizes and the one without.
 * The last tests cover hand-written streams and the classes that must be known by name beforehand.
 */
#include "core/serialisation/Resultat.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// Overrides both texts because TResultatAvecTitre returns an empty title and TResultat an empty
// message.
class TResultatTitre : public TResultatAvecTitre {
  KS_CLASSE(TResultatTitre, TResultatAvecTitre)
 public:
  TResultatTitre() : TResultatAvecTitre(true) {}
  QString GetMessage() override { return "avec titre"; }
  QString GetTitre() override { return "Titre"; }
};

Ptr<IResultat> Erreur(const QString& message) { return Ptr<IResultat>(Nouveau<TErreur>(message)); }

// Flattens a list to its messages, so that one comparison checks content, order and length.
QStringList Messages(const TListeResultats& l) {
  QStringList r;
  for (const auto& x : l) r << x->GetMessage();
  return r;
}

TEST(Resultat, ParcoursEnProfondeurEtConstruction) {
  Ptr<IResultat> racine = Erreur("R");
  Ptr<IResultat> a = Erreur("A");
  Ptr<IResultat> b = Erreur("B");
  Ptr<IResultat> c = Erreur("C");
  racine->AjouterResultat(a.get());
  // Adding from the child's side must give the same link as AjouterResultat, here as the second
  // child.
  b->AjouterDans(racine.get());
  a->AjouterResultat(c.get());
  // Neither null call may change the tree: the root still counts two children below.
  racine->AjouterResultat(nullptr);
  c->AjouterDans(nullptr);
  EXPECT_EQ(racine->NbResultats(), 2);
  EXPECT_EQ(Messages(racine->GetResultats()), (QStringList{"A", "B"}));
  // C comes before B because A's whole branch is finished before its sibling starts.
  EXPECT_EQ(Messages(racine->GetTousLesResultats()), (QStringList{"A", "C", "B"})) << "the result itself is not included";
  EXPECT_TRUE(racine->EstErreur());
  EXPECT_FALSE(racine->EstAnnulation());
  Ptr<IResultat> neutre = Nouveau<TResultat>();
  EXPECT_FALSE(neutre->EstErreur());
  EXPECT_EQ(neutre->GetMessage(), "");
}

TEST(Resultat, AjouterDansOuCreer) {
  Ptr<IErreur> e = Supports<IErreur>(Erreur("détail"));
  Ptr<IResultat> cumul;
  e->AjouterDansOuCreer(cumul, "M");
  ASSERT_TRUE(cumul);
  EXPECT_EQ(cumul->GetMessage(), "M");
  EXPECT_TRUE(cumul->EstErreur());
  ASSERT_EQ(cumul->NbResultats(), 1);
  // Compared by address: the parent holds this very error, not a copy.
  EXPECT_EQ(cumul->GetResultats()[0].get(), static_cast<IResultat*>(e.get()));
  Ptr<IResultat> avant = cumul;
  Supports<IErreur>(Erreur("second"))->AjouterDansOuCreer(cumul, "ignoré");
  // The same object must still be there: with a parent present, "ignoré" is unused and the error
  // simply becomes its second child.
  EXPECT_EQ(cumul, avant);
  EXPECT_EQ(cumul->NbResultats(), 2);
}

TEST(Resultat, CreerExceptionChoisitLaClasseSelonLeGenre) {
  Ptr<IResultat> erreur = Erreur("refus");
  std::unique_ptr<EResultat> e = erreur->CreerException();
  // Class descriptors are compared by address, which tells the exact class where a catch would
  // also accept a derived one.
  EXPECT_EQ(&e->ClassType(), &EResultat::Class());
  EXPECT_EQ(e->Message(), "refus");
  EXPECT_EQ(e->GetResultat(), erreur);

  Ptr<IResultat> annulation = Nouveau<TErreurAnnulation>("annulé");
  EXPECT_TRUE(annulation->EstAnnulation());
  EXPECT_EQ(&annulation->CreerException()->ClassType(), &EResultatAnnulation::Class());
  // Declencher is called through a pointer to EResultat, yet the exception must arrive as the
  // derived class.
  EXPECT_THROW(annulation->CreerException()->Declencher(), EResultatAnnulation);
}

TEST(Resultat, AjouterResultatParentEnveloppeLeRefus) {
  Ptr<IResultat> r = Erreur("R");
  EResultat e(r.get());
  Ptr<IResultat> p = Erreur("P");
  // P already has a child, which shows that R is appended after it and does not replace it.
  p->AjouterResultat(Erreur("P1").get());
  e.AjouterResultatParent(p.get());
  EXPECT_EQ(e.GetResultat(), p);
  EXPECT_EQ(e.Message(), "P");
  EXPECT_EQ(p->GetResultats().back(), r) << "P's children end with R";
  EXPECT_EQ(EResultat(nullptr).Message(), "");
}

TEST(Resultat, MessageResultatComplet) {
  Ptr<IResultat> seul = Erreur("seul");
  // A result without descendants gives its message alone, with no separator.
  EXPECT_EQ(MessageResultatComplet(seul.get(), true, "|"), "seul");

  Ptr<IResultat> racine = Erreur("R");
  Ptr<IResultat> titre = Nouveau<TResultatTitre>();
  titre->AjouterResultat(Erreur("T1").get());
  racine->AjouterResultat(titre.get());
  racine->AjouterResultat(Erreur("B").get());
  EXPECT_EQ(MessageResultatComplet(racine.get(), false, "\r\n  "), "R\r\n  avec titre\r\n  T1\r\n  B");
  // Only the titled child gains a title line; T1 and B do not implement IResultatAvecTitre and
  // keep their bare messages.
  EXPECT_EQ(MessageResultatComplet(racine.get(), true, " / "), "R / Titre\r\navec titre / T1 / B");
}

// --- over the wire ----------------------------------------------------------------

template <class TFormateur>
struct Aller {
  // Members are initialised in declaration order: possede needs flux, and f needs possede, so
  // these three lines must stay in this sequence.
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateur> possede = NouveauDetenu<TFormateur>(TypeEncodageFormateur::UTF8, true, flux);
  TFormateur* f = possede.get();
};

template <class TFormateur>
void VerifierArbre() {
  Aller<TFormateur> a;
  Ptr<IResultat> racine = Erreur("racine");
  Ptr<IResultat> enfant = Nouveau<TErreurAnnulation>("enfant");
  enfant->AjouterResultat(Erreur("petit-enfant").get());
  racine->AjouterResultat(enfant.get());
  // A plain TResultat is neither an error nor a cancellation and has no message, which accounts
  // for the empty string expected last.
  racine->AjouterResultat(Ptr<IResultat>(Nouveau<TResultat>()).get());
  a.f->EcrireObjet(racine.get(), TFSTout::Class());
  a.flux->SetPosition(0);
  Ptr<IResultat> lu = Supports<IResultat>(a.f->LireObjet(TFSTout::Class()));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->GetMessage(), "racine");
  EXPECT_EQ(Messages(lu->GetTousLesResultats()), (QStringList{"enfant", "petit-enfant", ""}));
  // The cancellation flag is not stored as a field; it comes back because the child is rebuilt in
  // its own class.
  EXPECT_TRUE(lu->GetResultats()[0]->EstAnnulation());
  EXPECT_FALSE(lu->GetResultats()[1]->EstErreur());
  EXPECT_EQ(a.flux->Restant(), 0);
}

TEST(Resultat, UnArbreDeResultatsFaitLAllerRetour) {
  VerifierArbre<TBinaryFormatter>();
  VerifierArbre<TBinaryFormatterWithSize>();
}

template <class TFormateur>
void VerifierException() {
  Aller<TFormateur> a;
  EExceptionSerialisableAvecTitre envoyee("Plus de place", "Sauvegarde");
  // Two exceptions go one after the other into the same stream and are read back in that order, so
  // the first read must stop exactly where the second begins.
  a.f->EcrireInstance(&envoyee, TFSTout::Class());
  Ptr<IResultat> refus = Erreur("refusé");
  refus->AjouterResultat(Erreur("cause").get());
  EResultatAnnulation avecResultat(refus.get());
  a.f->EcrireInstance(&avecResultat, TFSTout::Class());

  a.flux->SetPosition(0);
  std::unique_ptr<EExceptionSerialisable> lue(dynamic_cast<EExceptionSerialisable*>(a.f->LireInstance(TFSTout::Class())));
  ASSERT_TRUE(lue);
  try {
    DeclencherExceptionLue(std::move(lue));
  } catch (const EExceptionSerialisableAvecTitre& e) {
    EXPECT_EQ(e.Message(), "Plus de place");
    EXPECT_EQ(e.Titre(), "Sauvegarde");
  }
  // reset takes the second instance and frees whatever lue may still hold.
  lue.reset(dynamic_cast<EExceptionSerialisable*>(a.f->LireInstance(TFSTout::Class())));
  ASSERT_TRUE(lue);
  try {
    // lue is typed as the base class, so the catch below succeeds only if the throw uses the
    // exception's real class.
    lue->Declencher();
    FAIL() << "raised again";
  } catch (EResultatAnnulation& e) {
    // The message matches the carried result's, which replaces the one read from the stream.
    EXPECT_EQ(e.Message(), "refusé");
    ASSERT_TRUE(e.GetResultat());
    EXPECT_EQ(Messages(e.GetResultat()->GetResultats()), QStringList{"cause"});
  }
}

TEST(Resultat, UneExceptionSerialisableRevientAvecSaClasse) {
  VerifierException<TBinaryFormatter>();
  VerifierException<TBinaryFormatterWithSize>();
}

TEST(Resultat, UnEResultatSansResultatGardeSonMessage) {
  Aller<TBinaryFormatter> a;
  // The stream is written by hand: class name, message, then "NIL" in place of the carried result.
  // With no result to take a message from, the one read must remain.
  a.f->EcrireString("EResultat");
  a.f->EcrireString("message lu");
  a.f->EcrireString("NIL");
  a.flux->SetPosition(0);
  std::unique_ptr<TObject> lu(a.f->LireInstance(TFSTout::Class()));
  auto* e = dynamic_cast<EResultat*>(lu.get());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Message(), "message lu");
  EXPECT_FALSE(e->GetResultat());
}

TEST(Resultat, UnNombreDEnfantsForgeEstUneErreurDeLecture) {
  Aller<TBinaryFormatter> a;
  a.f->EcrireString("TErreur");
  // The count claims 2147483647 children, which at four bytes each would need 8589934588 bytes,
  // while the stream ends right after it. The read must fail on that check, before the loop over
  // the children starts.
  a.f->EcrireInteger(0x7FFFFFFF);
  a.flux->SetPosition(0);
  EXPECT_THROW(a.f->LireObjet(TFSTout::Class()), EReadError);
}

TEST(Resultat, LesClassesSontLisiblesAvantToutEcrit) {
  // These are the six classes that DeclarerMetaInfoResultats declares; a class added there belongs
  // in this list too.
  for (const char* nom : {"EExceptionSerialisable", "EExceptionSerialisableAvecTitre", "EResultat",
                          "EResultatAnnulation", "TErreur", "TErreurAnnulation"}) {
    Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    ASSERT_TRUE(meta) << nom;
    // Knowing the name is not enough: without an instantiator, the reader would have no means of
    // making the object.
    EXPECT_TRUE(Supports<IInstanciateur>(meta)) << nom;
  }
}

}  // namespace
}  // namespace ks
