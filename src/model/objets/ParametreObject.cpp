/*
 * Treats an object pointer as a parameter value: emptying, ordering by address, and storing
 * through an object formatter. The parameter class builds on these, and its liberation flag
 * decides whether a replaced object is freed. Reading an object changes that flag, so value and
 * flag must change in a fixed order.
 */
#include "model/objets/ParametreObject.h"

#include "core/objects/MetaInfo.h"
#include "core/serialisation/Formatter.h"

namespace ks {

void TMethodesObject::Vider(TObject*& AValeur, bool ALiberer) {
  TObject* objet = AValeur;
  // Cleared before the free, so the caller's reference is already nil while the destructor runs.
  AValeur = nullptr;
  if (ALiberer && objet) LibererObjet(objet);
}

int32_t TMethodesObject::Comparer(TObject* AValeur1, TObject* AValeur2, const void* AParam, int32_t AMode) {
  const auto a = reinterpret_cast<uintptr_t>(AValeur1), b = reinterpret_cast<uintptr_t>(AValeur2);
  const int32_t r = a < b ? -1 : (a > b ? 1 : 0);
  return AMode == 1 ? -r : r;
}

namespace {

IFormatter* FormateurObjetsParametre(IFormatterTypesSimples* AFormateur) {
  auto* formateur = dynamic_cast<IFormatter*>(AFormateur);
  if (!formateur) throw EIntfCastError();
  return formateur;
}

}  // namespace

int32_t TMethodesObject::Serialiser(TObject* AValeur, IFormatterTypesSimples* AFormateur,
                                   const TCustomFormatSerialisationClass& AFormat) {
  FormateurObjetsParametre(AFormateur)->EcrireInstance(AValeur, AFormat);
  return 0;
}

int32_t TMethodesObject::Deserialiser(TObject*& AValeur, IFormatterTypesSimples* AFormateur,
                                     const TCustomFormatSerialisationClass& AFormat) {
  AValeur = FormateurObjetsParametre(AFormateur)->LireInstance(AFormat);
  return 0;
}

Ptr<IMetaInfo> TMethodesObject::DeclarerMetaInfo(const TCustomMethodesClass& Self) {
  return TSingletonMetaInfo::GetMetaInfoClasse(&TObject::Class());
}

void TParametreObject::SetValeur(TObject* AValeur) {
  // Without this test an owning parameter would free the object and then store the dead pointer.
  if (AValeur == GetValeur()) return;
  TParametreType::SetValeur(AValeur);
}

void TParametreObject::DeserialiserValeur(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObject* lu = nullptr;
  TMethodesObject::Deserialiser(lu, AFormateur, AFormat);
  // The previous value goes under the flag it was held with.
  TParametreType::SetValeur(nullptr);
  // Raised only after the old value is gone: set earlier, it would get a borrowed object freed. A
  // nil read leaves the flag alone.
  if (lu) SetLiberer(true);
  TParametreType::SetValeur(lu);
}

KS_CLASSE_DEFINIE(TMethodesObject)
KS_CLASSE_DEFINIE(TParametreObject)

}  // namespace ks
