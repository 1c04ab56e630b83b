#include "core/serialisation/TableauxSerialisables.h"

#include <algorithm>
#include <utility>

#include "core/serialisation/Formatter.h"
#include "core/serialisation/Parametres.h"

namespace ks {

namespace {

// ASource as an array of strings; EInvalidCast for any other class.
TArrayOfString* EnArrayOfString(TCustomArray* ASource) {
  auto* source = dynamic_cast<TArrayOfString*>(ASource);
  if (!source) throw EInvalidCast();
  return source;
}

// The value of AParametre, a string parameter.
QString ValeurDe(IInterface* AParametre) { return Transtyper<IParametreString>(AParametre)->GetValeur(); }

// Opens the section ANom, writes through AEcrire, closes it.
template <class F>
void Section(IFormatter* AFormateur, const QString& ANom, F AEcrire) {
  AFormateur->DebutSectionEcriture(ANom);
  AEcrire();
  AFormateur->FinSectionEcriture();
}

}  // namespace

// --- class reference and instantiators -----------------------------------------------

TCustomArray* TCustomArrayClass::Create(int32_t ATaille, int32_t AIncrementTaille, bool AutoLiberation) const {
  auto* tableau = static_cast<TCustomArray*>(Create(AutoLiberation));
  if (!tableau) return nullptr;
  tableau->SetTaille(ATaille);
  tableau->FIncrementTaille = AIncrementTaille;
  tableau->FTrie = true;
  tableau->FDoublonsAutorises = true;
  return tableau;
}

TObject* TInstanciateurArray::Instancier() { return FClasseArray->Create(0, 100); }

TCustomArray* TInstanciateurArray::InstancierArray(int32_t ATaille, int32_t AIncrementTaille) {
  return FClasseArray->Create(ATaille, AIncrementTaille);
}

void TAvecMetaInfoTypeElements::Destroy() {
  if (FMetaInfo) {
    const Ptr<IInterface> conteneur = GetConteneur();
    Ptr<IAvecClasseArray> lien = Supports<IAvecClasseArray>(FMetaInfo);
    if (conteneur && lien) {
      Ptr<IMetaInfoClasse> lie = lien->GetClasseArray();
      // The element type keeps no pointer to the meta-information that goes now.
      if (lie && static_cast<IInterface*>(lie.get()) == conteneur.get()) lien->SetClasseArray(nullptr);
    }
  }
  FMetaInfo = nullptr;
  TObjetInterfacable::Destroy();
}

// --- the base ------------------------------------------------------------------------

void TCustomArray::Assign(TCustomArray* ASource) {
  if (ASource == this) return;
  Vider();
  FIncrementTaille = ASource->FIncrementTaille;
  FLibererElements = ASource->FLibererElements;
  FTrie = ASource->FTrie;
  FModeComparaison = ASource->FModeComparaison;
  FParamComparaison = ASource->FParamComparaison;
  FToujoursTrie = ASource->FToujoursTrie;
  FDoublonsAutorises = ASource->FDoublonsAutorises;
}

Ptr<TCustomArray> TCustomArray::CreerCopie() {
  Ptr<TCustomArray> copie(static_cast<const TCustomArrayClass&>(ClassType()).Create(0, 100));
  copie->Assign(this);
  return copie;
}

void TCustomArray::SetToujoursTrie(bool AToujoursTrie) {
  if (AToujoursTrie == FToujoursTrie) return;
  if (AToujoursTrie)
    Trier(FModeComparaison, FParamComparaison.get());
  else
    FDoublonsAutorises = true;
  FToujoursTrie = AToujoursTrie;
}

void TCustomArray::SetDoublonsAutorises(bool ADoublonsAutorises) {
  if (ADoublonsAutorises == FDoublonsAutorises) return;
  if (ADoublonsAutorises) {
    FDoublonsAutorises = true;
    return;
  }
  SetToujoursTrie(true);
  FDoublonsAutorises = ContientDoublons(FModeComparaison, FParamComparaison.get());
}

void TCustomArray::Trier(int32_t AMode, IInterface* AParam) {
  if (TrieSelon(AMode, AParam)) return;
  FModeComparaison = AMode;
  FParamComparaison = AParam;
  TriRapide(0, GetNombreElements() - 1);
  FTrie = true;
}

void TCustomArray::TriRapide(int32_t APremier, int32_t ADernier) {
  // The larger part is sorted by this loop, the smaller one by recursion, so
  // the depth stays logarithmic; the parts are disjoint, so the result is the
  // one of sorting the left part first.
  while (APremier < ADernier) {
    Echanger(APremier, int32_t((int64_t(APremier) + ADernier) / 2));
    int32_t limite = APremier;
    for (int32_t i = APremier + 1; i <= ADernier; ++i) {
      switch (ComparerElements(i, APremier, FModeComparaison, FParamComparaison.get())) {
        case -1:
          ++limite;
          Echanger(i, limite);
          break;
        case 0:
          FDoublonsAutorises = true;
          break;
        case 1:
          break;
        default:
          return;  // a failed comparison ends this range as it stands
      }
    }
    Echanger(APremier, limite);
    if (limite - APremier < ADernier - limite) {
      TriRapide(APremier, limite - 1);
      APremier = limite + 1;
    } else {
      TriRapide(limite + 1, ADernier);
      ADernier = limite - 1;
    }
  }
}

bool TCustomArray::ContientDoublons(int32_t AMode, IInterface* AParam) {
  const int32_t nombre = GetNombreElements();
  if (nombre < 2) return false;
  const bool trie = TrieSelon(AMode, AParam);
  if (trie && !FDoublonsAutorises) return false;
  for (int32_t i = 0; i < nombre - 1; ++i) {
    const int32_t fin = trie ? i + 1 : nombre - 1;
    for (int32_t j = i + 1; j <= fin; ++j)
      if (ComparerElements(i, j, AMode, AParam) == 0) return true;
  }
  return false;
}

void TCustomArray::Vider() {
  for (int32_t i = 0, nombre = GetNombreElements(); i < nombre; ++i) ViderElement(i);
  SetNombreElements(0);
}

void TCustomArray::Destroy() {
  Vider();
  FParamComparaison = nullptr;
  TObjetSerialisable::Destroy();
}

void TCustomArray::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireLongInt(GetTaille());
  AFormateur->EcrireLongInt(FIncrementTaille);
  AFormateur->EcrireBoolean(FLibererElements);
  AFormateur->EcrireBoolean(FTrie);
  AFormateur->EcrireLongInt(FModeComparaison);
  AFormateur->EcrireObjet(FParamComparaison.get(), AFormat);
  AFormateur->EcrireBoolean(FToujoursTrie);
  AFormateur->EcrireBoolean(FDoublonsAutorises);
  const int32_t nombre = GetNombreElements();
  AFormateur->EcrireLongInt(nombre);
  for (int32_t i = 0; i < nombre; ++i) SerialiserElement(i, AFormateur, AFormat);
}

void TCustomArray::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Vider();
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  // Without exceptions, a failed read stops here: what follows would be misread.
  int32_t taille = 0;
  if (AFormateur->LireLongInt(taille) < 0) return;
  SetTaille(taille);
  if (AFormateur->LireLongInt(FIncrementTaille) < 0) return;
  if (AFormateur->LireBoolean(FLibererElements) < 0) return;
  if (AFormateur->LireBoolean(FTrie) < 0) return;
  if (AFormateur->LireLongInt(FModeComparaison) < 0) return;
  FParamComparaison = AFormateur->LireObjet(AFormat);
  if (AFormateur->LireBoolean(FToujoursTrie) < 0) return;
  if (AFormateur->LireBoolean(FDoublonsAutorises) < 0) return;
  int32_t nombre = 0;
  if (AFormateur->LireLongInt(nombre) < 0) return;
  // Every element takes at least one byte: a negative count, or one larger
  // than what remains, comes from a forged or truncated stream.
  if (!AFormateur->VerifierReste(nombre)) return;
  SetNombreElements(nombre);
  // Elements are kept only when all of them were read.
  try {
    for (int32_t i = 0; i < nombre; ++i) {
      if (DeserialiserElement(i, AFormateur, AFormat) < 0) {
        Vider();
        return;
      }
    }
  } catch (...) {
    Vider();
    throw;
  }
}

void TCustomArray::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Section(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  Section(AFormateur, QStringLiteral("NombreElements"), [&] { AFormateur->EcrireLongInt(GetNombreElements()); });
  Section(AFormateur, QStringLiteral("Taille"), [&] { AFormateur->EcrireLongInt(GetTaille()); });
  Section(AFormateur, QStringLiteral("IncrementTaille"), [&] { AFormateur->EcrireLongInt(FIncrementTaille); });
  Section(AFormateur, QStringLiteral("LibererElements"), [&] { AFormateur->EcrireBoolean(FLibererElements); });
  Section(AFormateur, QStringLiteral("Trie"), [&] { AFormateur->EcrireBoolean(FTrie); });
  Section(AFormateur, QStringLiteral("ModeComparaison"), [&] { AFormateur->EcrireLongInt(FModeComparaison); });
  Section(AFormateur, QStringLiteral("ToujoursTrie"), [&] { AFormateur->EcrireBoolean(FToujoursTrie); });
  Section(AFormateur, QStringLiteral("DoublonsAutorises"), [&] { AFormateur->EcrireBoolean(FDoublonsAutorises); });
  Section(AFormateur, QStringLiteral("ParamComparaison"),
          [&] { AFormateur->EcrireObjet(FParamComparaison.get(), AFormat); });
  Section(AFormateur, QStringLiteral("Elements"), [&] {
    for (int32_t i = 0, nombre = GetNombreElements(); i < nombre; ++i)
      Section(AFormateur, QStringLiteral("Element %1").arg(i), [&] { SerialiserElement(i, AFormateur, AFormat); });
  });
}

void TCustomArray::DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  const auto* classe = static_cast<const TCustomArrayClass*>(&Self);
  Ptr<IAvecConteneur> pourInstancier = Nouveau<TInstanciateurArray>(classe);
  MetaInfo->DeclarerExtension(IInstanciateur::IID, pourInstancier.get());
  Ptr<IAvecConteneur> pourTableau = Nouveau<TInstanciateurArray>(classe);
  MetaInfo->DeclarerExtension(IInstanciateurArray::IID, pourTableau.get());
}

Ptr<IMetaInfoClasse> TCustomArray::DeclarerMetaInfoClasse(const TObjetSerialisableClass& Self) {
  TVerrouMetaInfo verrou;
  Ptr<IMetaInfoClasse> meta = TObjetSerialisable::DeclarerMetaInfoClasse(Self);
  if (Supports<IAvecMetaInfoTypeElements>(meta)) return meta;
  Ptr<IMetaInfo> metaElement = static_cast<const TCustomArrayClass&>(Self).DeclarerMetaInfoElement();
  if (!metaElement) return meta;
  Ptr<IAvecConteneur> versElement = Nouveau<TAvecMetaInfoTypeElements>(metaElement.get());
  meta->DeclarerExtension(IAvecMetaInfoTypeElements::IID, versElement.get());
  if (!Supports<IAvecClasseArray>(metaElement)) {
    Ptr<IAvecConteneur> versClasse = Nouveau<TAvecClasseArray>(meta.get());
    metaElement->DeclarerExtension(IAvecClasseArray::IID, versClasse.get());
  }
  return meta;
}

// --- strings -------------------------------------------------------------------------

bool TIterateurArrayOfString::MoveNext() { return ++FIndiceCourant < FTableau->GetNombreElements(); }

QString TIterateurArrayOfString::Current() const { return FTableau->GetElement(FIndiceCourant); }

void TArrayOfString::SetNombreElements(int32_t ANombre) {
  ANombre = std::max(ANombre, 0);
  FElements.resize(std::size_t(ANombre));
  // A count above the capacity (never written so) takes the capacity with it.
  FTaille = std::max(FTaille, ANombre);
}

void TArrayOfString::SetTaille(int32_t ATaille) {
  if (ATaille > GetNombreElements()) FTaille = ATaille;
}

void TArrayOfString::ViderElement(int32_t APosition) {
  if (APosition >= 0 && APosition < GetNombreElements()) FElements[std::size_t(APosition)].clear();
}

int32_t TArrayOfString::ComparerElements(int32_t I, int32_t J, int32_t AMode, IInterface* AParam) {
  return TMethodesString::Comparer(GetElement(I), GetElement(J), AParam, AMode);
}

void TArrayOfString::SerialiserElement(int32_t APosition, IFormatter* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
  AFormateur->EcrireString(GetElement(APosition));
}

int32_t TArrayOfString::DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                                            const TCustomFormatSerialisationClass& AFormat) {
  if (APosition < 0 || APosition >= GetNombreElements()) return 0;
  return AFormateur->LireString(FElements[std::size_t(APosition)]);
}

void TArrayOfString::Supprimer(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreElements()) return;
  FElements.erase(FElements.begin() + APosition);
}

bool TArrayOfString::EstNul(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreElements()) return true;
  return TMethodesString::EstValeurNulle(FElements[std::size_t(APosition)]);
}

void TArrayOfString::Assign(TCustomArray* ASource) {
  if (ASource == this) return;
  TArrayOfString* source = EnArrayOfString(ASource);
  TCustomArray::Assign(ASource);
  FElements = source->FElements;
  FTaille = GetNombreElements();
}

void TArrayOfString::AjouterTout(TCustomArray* ASource) {
  // A copy, so that an array can add its own elements.
  const std::vector<QString> valeurs = EnArrayOfString(ASource)->FElements;
  for (const QString& valeur : valeurs) Ajouter(valeur);
}

void TArrayOfString::SupprimerTout(TCustomArray* ASource) {
  const std::vector<QString> valeurs = EnArrayOfString(ASource)->FElements;
  for (const QString& valeur : valeurs) SupprimerValeur(valeur, -1);
}

void TArrayOfString::Echanger(int32_t I, int32_t J) {
  const int32_t nombre = GetNombreElements();
  if (I == J || I < 0 || J < 0 || I >= nombre || J >= nombre) return;
  std::swap(FElements[std::size_t(I)], FElements[std::size_t(J)]);
}

void TArrayOfString::Deplacer(int32_t ADe, int32_t AVers) {
  const int32_t nombre = GetNombreElements();
  // A move the insertion would refuse is not started: the element is never lost.
  if (ADe == AVers || ToujoursTrie() || ADe < 0 || ADe >= nombre || AVers < 0 || AVers >= nombre) return;
  const QString valeur = GetElement(ADe);
  Supprimer(ADe);
  Inserer(valeur, AVers);
}

void TArrayOfString::GetElementParametre(int32_t APosition, IInterface* AParametre) {
  Transtyper<IParametreString>(AParametre)->SetValeur(GetElement(APosition));
}

void TArrayOfString::SetElementParametre(int32_t APosition, IInterface* AParametre) {
  SetElement(APosition, ValeurDe(AParametre));
}

void TArrayOfString::InsererParametre(IInterface* AParametre, int32_t APosition) {
  Inserer(ValeurDe(AParametre), APosition);
}

int32_t TArrayOfString::AjouterParametre(IInterface* AParametre) { return Ajouter(ValeurDe(AParametre)); }

int32_t TArrayOfString::SupprimerParametre(IInterface* AParametre, int32_t ANombre) {
  return SupprimerValeur(ValeurDe(AParametre), ANombre);
}

bool TArrayOfString::ChercherParametre(IInterface* AParametre, int32_t AMode, bool AEnAvant, int32_t ADebut,
                                       int32_t& APosition, IInterface* AParam) {
  return Chercher(ValeurDe(AParametre), AMode, AEnAvant, ADebut, APosition, AParam);
}

QString TArrayOfString::GetElement(int32_t APosition) const {
  if (APosition < 0 || APosition >= int32_t(FElements.size())) return {};
  return FElements[std::size_t(APosition)];
}

void TArrayOfString::SetElement(int32_t APosition, const QString& AValeur) {
  if (ToujoursTrie() || APosition < 0 || APosition >= GetNombreElements()) return;
  const QString nouvelle = AValeur;  // AValeur may be the element itself
  if (LibererElements()) ViderElement(APosition);
  FElements[std::size_t(APosition)] = nouvelle;
  InvaliderTri();
}

void TArrayOfString::InsererA(const QString& AValeur, int32_t APosition) {
  const int32_t nombre = GetNombreElements();
  // A full storage grows by the step (by one place at least). The step may
  // come from a stream: the sum stops at the largest length instead of
  // overflowing.
  if (nombre >= FTaille)
    FTaille = int32_t(std::min<int64_t>(INT32_MAX, int64_t(nombre) + std::max(IncrementTaille(), 1)));
  FElements.insert(FElements.begin() + APosition, AValeur);
}

void TArrayOfString::Inserer(const QString& AValeur, int32_t APosition) {
  if (ToujoursTrie() || APosition < 0 || APosition > GetNombreElements()) return;
  InsererA(AValeur, APosition);
  InvaliderTri();
}

int32_t TArrayOfString::Ajouter(const QString& AValeur) {
  if (!ToujoursTrie()) {
    const int32_t position = GetNombreElements();
    InsererA(AValeur, position);
    InvaliderTri();
    return position;
  }
  int32_t position = 0;
  const bool trouve = Chercher(AValeur, true, 0, position);
  if (!trouve || DoublonsAutorises()) InsererA(AValeur, position);
  return position;
}

int32_t TArrayOfString::SupprimerValeur(const QString& AValeur, int32_t ANombre) {
  int32_t supprimes = 0;
  while (ANombre == -1 || supprimes < ANombre) {
    int32_t position = 0;
    if (!Chercher(AValeur, true, 0, position)) break;
    Supprimer(position);
    ++supprimes;
  }
  return supprimes;
}

bool TArrayOfString::RetirerValeur(const QString& AValeur) { return SupprimerValeur(AValeur, -1) > 0; }

bool TArrayOfString::Chercher(const QString& AValeur, int32_t AMode, bool AEnAvant, int32_t ADebut,
                              int32_t& APosition, IInterface* AParam) const {
  return ChercherPlace(int32_t(FElements.size()), AMode, AParam, AEnAvant, ADebut, APosition, [&](int32_t i) {
    return TMethodesString::Comparer(AValeur, FElements[std::size_t(i)], AParam, AMode);
  });
}

bool TArrayOfString::Chercher(const QString& AValeur, bool AEnAvant, int32_t ADebut, int32_t& APosition) const {
  return Chercher(AValeur, ModeComparaison(), AEnAvant, ADebut, APosition, ParamComparaison().get());
}

Ptr<IMetaInfo> TArrayOfString::DeclarerMetaInfoElement(const TCustomArrayClass& Self) {
  return TMethodesString::Class().DeclarerMetaInfo();
}

// --- declarations ----------------------------------------------------------------------

void DeclarerMetaInfoTableaux() {
  DeclarerMetaInfoInterface<IInstanciateurArray>();
  DeclarerMetaInfoInterface<IAvecMetaInfoTypeElements>();
  DeclarerMetaInfoInterface<IAvecClasseArray>();
  TArrayOfString::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks
