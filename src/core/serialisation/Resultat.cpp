/*
 * Keeps a tree of results, turns it into text or an exception, and moves it through a formatter.
 * TResultat writes its child count and children first, then a derived class such as TErreur
 * appends its own fields, so each Deserialiser has to read in the order its Serialiser wrote. An
 * exception made from a result shares it by counted reference and copies its message, so the two
 * are updated together.
 */
#include "core/serialisation/Resultat.h"

#include "core/serialisation/Formatter.h"

namespace ks {

namespace {
// Pre-order walk: for R with children A and B, where A has child C, Tous receives A, C, B. The
// recursion ends only if no result is its own descendant.
void AjouterDescendants(IResultat* Resultat, TListeResultats& Tous) {
  for (const Ptr<IResultat>& enfant : Resultat->GetResultats()) {
    Tous.push_back(enfant);
    AjouterDescendants(enfant.get(), Tous);
  }
}
}  // namespace

TListeResultats TResultat::GetTousLesResultats() {
  TListeResultats tous;
  AjouterDescendants(this, tous);
  return tous;
}

std::unique_ptr<EResultat> TResultat::CreerException() {
  if (EstAnnulation()) return std::make_unique<EResultatAnnulation>(this);
  return std::make_unique<EResultat>(this);
}

// Duplicates are not filtered: a result added twice is listed, and written, twice.
void TResultat::AjouterResultat(IResultat* R) {
  if (R) FResultats.emplace_back(R);
}

void TResultat::AjouterDans(IResultat* Parent) {
  if (Parent) Parent->AjouterResultat(this);
}

void TResultat::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  Formateur->EcrireInteger(int32_t(FResultats.size()));
  for (const Ptr<IResultat>& enfant : FResultats) Formateur->EcrireObjet(enfant.get(), Format);
}

void TResultat::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  int32_t nombre = 0;
  // A failed read or a count of zero or less leaves the children as they were. The product below
  // is widened to 64 bits because 0x7FFFFFFF * 4 does not fit in 32.
  if (Formateur->LireInteger(nombre) < 0 || nombre <= 0) return;
  // Each child takes at least its name's count: a larger number is forged.
  if (!Formateur->VerifierReste(int64_t(nombre) * 4)) return;
  for (int32_t i = 0; i < nombre; ++i) {
    // Only a result is made here: another class is refused before it exists.
    Ptr<IResultat> enfant = Supports<IResultat>(Formateur->LireObjetDerive(Format, TResultat::Class()));
    // A child that reads as null is skipped, so fewer than nombre children may be added.
    if (enfant) FResultats.push_back(std::move(enfant));
  }
}

void TResultat::Destroy() {
  FResultats.clear();
  TObjetSerialisable::Destroy();
}

void TErreur_::AjouterDansOuCreer(Ptr<IResultat>& Resultat, const QString& Message) {
  // Message serves only when a parent has to be created; an existing Resultat keeps its own.
  if (!Resultat) Resultat = Nouveau<TErreur>(Message);
  Resultat->AjouterResultat(this);
}

void TErreur::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur_::Serialiser(Formateur, Format);
  Formateur->EcrireString(FMessage);
}

void TErreur::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TErreur_::Deserialiser(Formateur, Format);
  QString message;
  // A failed read keeps the message the object already had.
  if (Formateur->LireString(message) >= 0) FMessage = message;
}

// ---------------------------------------------------------------------------

EResultat::EResultat(IResultat* AResultat)
    : EExceptionSerialisable(AResultat ? AResultat->GetMessage() : QString()), FResultat(AResultat) {}

void EResultat::AjouterResultatParent(IResultat* AResultat) {
  if (!AResultat) return;
  // The old result must join the parent before FResultat is replaced, or its reference would be
  // lost and the parent would be added to itself. Carrying R and given P with child P1, the
  // exception ends up carrying P with children P1, R.
  AResultat->AjouterResultat(FResultat.get());
  FResultat = AResultat;
  SetMessage(AResultat->GetMessage());
}

void EResultat::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Serialiser(Formateur, Format);
  Formateur->EcrireObjet(FResultat.get(), Format);
}

void EResultat::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Deserialiser(Formateur, Format);
  FResultat = Supports<IResultat>(Formateur->LireObjetDerive(Format, TResultat::Class()));
  // Without a carried result, the message read by the base class stays.
  if (FResultat) SetMessage(FResultat->GetMessage());
}

void EResultat::DeclarerInstanciateurs(const EExceptionSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  // Self must really be an EResultatClass, since the cast is unchecked, and must outlive the
  // instantiator, which keeps its address.
  Ptr<IAvecConteneur> instanciateur =
      Nouveau<TInstanciateurEResultat>(&static_cast<const EResultatClass&>(Self));
  MetaInfo->DeclarerExtension(IInstanciateur::IID, instanciateur.get());
}

QString MessageResultatComplet(IResultat* Resultat, bool AvecTitres, const QString& Separateur) {
  if (!Resultat) return {};
  QString texte = Resultat->GetMessage();
  for (const Ptr<IResultat>& r : Resultat->GetTousLesResultats()) {
    // The separator precedes each descendant, even one whose message is empty: "R" with a silent
    // child and "|" gives "R|".
    texte += Separateur;
    if (AvecTitres)
      if (Ptr<IResultatAvecTitre> avecTitre = Supports<IResultatAvecTitre>(r))
        texte += avecTitre->GetTitre() + QStringLiteral("\r\n");
    texte += r->GetMessage();
  }
  return texte;
}

void DeclarerMetaInfoResultats() {
  EExceptionSerialisable::Class().DeclarerMetaInfoClasse();
  EExceptionSerialisableAvecTitre::Class().DeclarerMetaInfoClasse();
  EResultat::Class().DeclarerMetaInfoClasse();
  EResultatAnnulation::Class().DeclarerMetaInfoClasse();
  TErreur::Class().DeclarerMetaInfoClasse();
  TErreurAnnulation::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TResultat)
KS_CLASSE_DEFINIE(TResultatAvecTitre)
KS_CLASSE_DEFINIE(TErreur_)
KS_CLASSE_DEFINIE(TErreur)
KS_CLASSE_DEFINIE(TErreurAnnulation)
KS_CLASSE_DEFINIE(EResultatAnnulation)
KS_CLASSE_DEFINIE(TInstanciateurEResultat)

}  // namespace ks
