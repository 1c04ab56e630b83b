/*
 * Writes exceptions to a formatter, reads them back and raises them again with their own class.
 * Reading relies on the class meta-information, where DeclarerMetaInfoClasse puts an instantiator
 * that makes an exception with an empty message; Deserialiser then fills it. Raising goes through
 * a function pointer held by the class reference, because a throw through a base reference would
 * slice the object down to that base.
 */
#include "core/serialisation/ExceptionSerialisable.h"

#include <exception>

#include "core/serialisation/Formatter.h"

namespace ks {

// E must really be of the class this reference describes: FDeclencher casts it without a check.
void EExceptionSerialisableClass::Declencher(const EExceptionSerialisable& E) const {
  FDeclencher(E);
  std::terminate();  // FDeclencher always throws
}

HRESULT EExceptionSerialisable::QueryInterface(const TGUID& IID, void** Obj) {
  *Obj = nullptr;
  void* o = nullptr;
  if (QueryInterface(IID, o) && o) {
    *Obj = o;
    return S_OK;
  }
  return E_NOINTERFACE;
}

void EExceptionSerialisable::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  Formateur->EcrireString(Message());
}

void EExceptionSerialisable::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  QString message;
  // A negative result leaves the message the exception already had.
  if (Formateur->LireString(message) >= 0) SetMessage(message);
}

void EExceptionSerialisable::DeclarerInstanciateurs(const EExceptionSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  Ptr<IAvecConteneur> instanciateur = Nouveau<TInstanciateurExceptionSerialisable>(&Self);
  MetaInfo->DeclarerExtension(IInstanciateur::IID, instanciateur.get());
}

Ptr<IMetaInfoClasse> EExceptionSerialisable::DeclarerMetaInfoClasse(const EExceptionSerialisableClass& Self) {
  Ptr<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(&Self);
  // GetMetaInfoClasse comes through here on each call, so an instantiator already declared is kept
  // and not replaced.
  if (!Supports<IInstanciateur>(meta)) Self.DeclarerInstanciateurs(meta.get());
  return meta;
}

Ptr<IMetaInfoClasse> EExceptionSerialisable::GetMetaInfoClasse() {
  return ClassTypeSerialisable().DeclarerMetaInfoClasse();
}

void EExceptionSerialisableAvecTitre::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Serialiser(Formateur, Format);
  Formateur->EcrireString(FTitre);
}

// Has to read in the order Serialiser writes, message before title: neither call passes a field
// name that could tell them apart.
void EExceptionSerialisableAvecTitre::Deserialiser(IFormatter* Formateur,
                                                   const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Deserialiser(Formateur, Format);
  QString titre;
  if (Formateur->LireString(titre) >= 0) FTitre = titre;
}

void DeclencherExceptionLue(std::unique_ptr<EExceptionSerialisable> Exception) {
  // The copy raised outlives the one read, which goes with this frame.
  Exception->Declencher();
}

KS_CLASSE_DEFINIE(EExceptionSerialisableAvecTitre)
KS_CLASSE_DEFINIE(TInstanciateurExceptionSerialisable)

}  // namespace ks
