#include "database/xi/IndexXi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "core/text/Collation.h"
#include "database/xi/TriFusion.h"

namespace ks {

KS_CHAINE_RESSOURCE(IndexXi, ChampInexistant,
                    "Erreur lors de la création de l'index : Champ \"%1\" inexistant ou infos RTTI non renseignées "
                    "! : ")
KS_CHAINE_RESSOURCE(IndexXi, ErreurTri, "Erreur de tri !")
KS_CHAINE_RESSOURCE(IndexXi, ErreurTriModeIndexation, "Erreur de tri (mode indexation) !")
KS_CHAINE_RESSOURCE(IndexXi, ErreurTriDoublon, "Erreur de tri (doublon) !")
KS_CHAINE_RESSOURCE(IndexXi, ErreurTriNumeros, "Erreur de tri (numéros articles sur tri non unique)")
KS_CHAINE_RESSOURCE(IndexXi, IndexNonUniformes, "Ne gère pas encore les index non uniformes")

namespace {
uint8_t Bas7(TypeModeIndexation AMode) { return uint8_t(AMode) & 0x7F; }
}  // namespace

namespace indexxi {
// The declared abbreviations, by comparison (few; read when an index is made).
struct TAbreviationsDeclarees {
  std::mutex Verrou;
  std::vector<std::pair<TComparateur_, TAbregeurChamp>> Liste;
};
TAbreviationsDeclarees& AbreviationsDeclarees() {
  static TAbreviationsDeclarees abreviations;
  return abreviations;
}
TAbregeurChamp AbreviationDeclaree(TComparateur_ AComparaison) {
  TAbreviationsDeclarees& a = AbreviationsDeclarees();
  const std::lock_guard<std::mutex> verrou(a.Verrou);
  for (const auto& [comparaison, abregeur] : a.Liste)
    if (comparaison == AComparaison) return abregeur;
  return nullptr;
}
}  // namespace indexxi

void DeclarerAbreviationComparaison(TComparateur_ AComparaison, TAbregeurChamp AAbregeur) {
  indexxi::TAbreviationsDeclarees& a = indexxi::AbreviationsDeclarees();
  const std::lock_guard<std::mutex> verrou(a.Verrou);
  for (auto& [comparaison, abregeur] : a.Liste)
    if (comparaison == AComparaison) {
      abregeur = AAbregeur;
      return;
    }
  a.Liste.emplace_back(AComparaison, AAbregeur);
}

TIndexXi::TIndexXi(TCustomXi* ATable, TFonctionComparaisonIndex AComparaison, void* AContexte,
                   std::unique_ptr<TObject> AAide)
    : THookXi(ATable), FComparaison(AComparaison), FContexte(AContexte), FAide(std::move(AAide)) {}

QString TIndexXi::ToString() const {
  QString aide;
  if (auto* comparateur = dynamic_cast<const TComparateurChamps*>(FAide.get())) aide = comparateur->ToString();
  return ClassName() + QLatin1Char(' ') + aide;
}

// --- creation order ---------------------------------------------------------------

TIndexCreation_::TIndexCreation_(TCustomXi* ATable) : TIndexXi(ATable, nullptr, nullptr) {}

uint32_t TIndexCreation_::NumeroDeRang(int32_t ARang) { return Table()->NumeroDeRangCreation(ARang); }

int32_t TIndexCreation_::RangDeNumero(uint32_t ANumero) { return Table()->RangDeNumeroCreation(ANumero); }

void TIndexCreation_::Suivant(int32_t& ARang, uint32_t& ANumero) {
  ++ARang;
  ANumero = NumeroDeRang(ARang);
}

TCardinalDynArray TIndexCreation_::TousLesNumeros() { return Table()->GetNumerosArticles(); }

int32_t TIndexCreation_::NbNumeros() { return Table()->NombreArticles(); }

// --- filters and declarations -------------------------------------------------------

TypeModeIndexation TFiltreChampBool::Filtrer(void* AContexte, const void* ARecord) {
  auto* filtre = static_cast<TFiltreChampBool*>(AContexte);
  return filtre->FVals[LireOctetA(ARecord, filtre->FOffset) != 0 ? 1 : 0];
}

TDeclIndex GetDeclIndexStandard(bool AUnique) {
  TDeclIndex d;
  d.Fonction = AUnique ? &TAuxDeclIndex::DeclIndexUnique : &TAuxDeclIndex::DeclIndexNonUnique;
  return d;
}

TDeclIndex CreerDeclIndex(const TCustomXi& ATable, const QString& AChamp, bool AUnique) {
  if (AChamp.isEmpty()) return GetDeclIndexStandard(AUnique);
  const bool siFaux = AChamp.startsWith(QLatin1Char('!'));
  const QString nom = siFaux ? AChamp.mid(1) : AChamp;
  const TInfosChamps* infos = ATable.GetInfosChamps();
  const TInfoChamp* champ = infos ? infos->GetInfoChamp(nom) : nullptr;
  if (!champ)
    throw EExceptionErreurCreationIndex(
        IndexXi_RS_ChampInexistant()
            .arg(nom));
  const TypeModeIndexation retenu = AUnique ? TypeModeIndexation::modeUnique : TypeModeIndexation::modeNonUnique;
  const TypeModeIndexation ecarte = TypeModeIndexation::modeNonIndexe;
  auto filtre = std::make_shared<TFiltreChampBool>(champ->FOffset, siFaux ? retenu : ecarte, siFaux ? ecarte : retenu);
  TDeclIndex d;
  d.Fonction = &TFiltreChampBool::Filtrer;
  d.Contexte = filtre.get();
  d.ContexteDetenu = filtre;
  return d;
}

// --- sorted indexes -------------------------------------------------------------------

int32_t TIndexComparaison_::ComparerChamps(void* AContexte, const void* ARecord, const void* ACle, int32_t AK) {
  return static_cast<TComparateurChamps*>(AContexte)->ComparerArticles(ARecord, ACle, AK);
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* ATable, Detenu<TIndexComparaison_> AIndexAssocie,
                                       const TDeclIndex& AMode, std::unique_ptr<TComparateurChamps> AComparateur)
    : TIndexXi(ATable, &ComparerChamps, nullptr, std::move(AComparateur)),
      FMode(AMode),
      FIndexAssocie(std::move(AIndexAssocie)) {
  auto* comparateur = static_cast<TComparateurChamps*>(Aide());
  FContexte = comparateur;
  FChamps = comparateur->GetChamps();
  PreparerAbreviation(*comparateur);
  // The tree's leaves keep the key's own width: a text's 16 bytes; integers,
  // packed from the high word's top, 4 bytes up to 32 bits, 8 up to 64.
  int32_t bits = 0;
  for (const TChampAbrege& champ : FChampsAbreges) bits += champ.Octets * 8;
  FArbre.DefinirOctetsCle(FTexteAbrege ? 16 : bits == 0 ? 0 : bits <= 32 ? 4 : 8);
  for (const auto& entree : comparateur->Comparateurs()) {
    if (!entree.FField || entree.FField->FSize <= 0 || entree.FField->FOffset < 0) {
      FPlagesCle.clear();
      break;
    }
    FPlagesCle.push_back({uint32_t(entree.FField->FOffset), uint32_t(entree.FField->FSize)});
  }
  std::sort(FPlagesCle.begin(), FPlagesCle.end(),
            [](const TPlageCle& A, const TPlageCle& B) { return A.Offset < B.Offset; });
  std::vector<TPlageCle> fusionnees;
  for (const TPlageCle& plage : FPlagesCle) {
    if (!fusionnees.empty() && plage.Offset <= fusionnees.back().Offset + fusionnees.back().Taille)
      fusionnees.back().Taille =
          std::max(fusionnees.back().Offset + fusionnees.back().Taille, plage.Offset + plage.Taille) -
          fusionnees.back().Offset;
    else
      fusionnees.push_back(plage);
  }
  FPlagesCle = std::move(fusionnees);
  FModeSimple = EstSimple();
  CalculerMasqueModification();
  IndexerExistants();
}

TIndexComparaison_::TIndexComparaison_(TCustomXi* ATable, Detenu<TIndexComparaison_> AIndexAssocie,
                                       const TDeclIndex& AMode, TFonctionComparaisonIndex AComparaison,
                                       void* AContexte, std::vector<TInfoChamp*> AChamps)
    : TIndexXi(ATable, AComparaison, AContexte),
      FChamps(std::move(AChamps)),
      FMode(AMode),
      FIndexAssocie(std::move(AIndexAssocie)) {
  // No abbreviated field: every key is 0, the leaves keep none.
  FArbre.DefinirOctetsCle(0);
  IndexerExistants();
}

void TIndexComparaison_::AfterConstruction() {
  TIndexXi::AfterConstruction();
  // Attached first, so it is asked before this index; last here, so nothing
  // can fail once it is on the table.
  if (FIndexAssocie) Table()->AjouterHookDetenuAilleurs(FIndexAssocie.get());
}

void TIndexComparaison_::LibererAssocie() {
  if (!FIndexAssocie) return;
  Table()->RetirerHook(FIndexAssocie.get());  // never the table's: answers nil
  FIndexAssocie.reset();
}

void TIndexComparaison_::Destroy() {
  LibererAssocie();
  TIndexXi::Destroy();
}

void TIndexComparaison_::IndexerExistants() {
  // An index made on a table that already has records takes them in (sorted
  // in at the next read), so that it never answers without them.
  for (uint32_t numero : Table()->Numeros()) FEnAttente.Add(numero);
}

TIndexComparaison_::~TIndexComparaison_() {
  // Deleted without Free (a construction that failed): the associate still goes first.
  LibererAssocie();
}

bool TIndexComparaison_::EstSimple() const {
  return FMode.Fonction == &TAuxDeclIndex::DeclIndexUnique || FMode.Fonction == &TAuxDeclIndex::DeclIndexNonUnique;
}

void TIndexComparaison_::PreparerAbreviation(const TComparateurChamps& AComparateur) {
  // A leading string compared without case: its sort key's first bytes,
  // when the system has a collator (without one no key orders as it compares).
  const auto& comparateurs = AComparateur.Comparateurs();
  if (!comparateurs.empty())
    if (const TAbregeurChamp abregeur = indexxi::AbreviationDeclaree(comparateurs.front().FComparateur)) {
      FTexteAbrege = TTexteAbrege{comparateurs.front().FOffset, comparateurs.front().FInverse, abregeur};
      return;
    }
  uint8_t essai[16];
  if (!comparateurs.empty() && comparateurs.front().FComparateur == &TBaseComparer::ComparerTexte &&
      CleTriTexte(QString(), essai, int32_t(sizeof essai))) {
    FTexteAbrege = TTexteAbrege{comparateurs.front().FOffset, comparateurs.front().FInverse};
    return;
  }
  // The leading fields whose comparison is that of an integer of their width
  // (signed or not), while they fit in 64 bits.
  int32_t bits = 64;
  for (const auto& entree : AComparateur.Comparateurs()) {
    uint8_t octets = 0;
    bool signe = false;
    if (entree.FComparateur == &TBaseComparer::ComparerInteger) {
      octets = 4;
      signe = true;
    } else if (entree.FComparateur == &TBaseComparer::ComparerCardinal) {
      octets = 4;
    } else if (entree.FComparateur == &TBaseComparer::ComparerInt64) {
      octets = 8;
      signe = true;
    } else if (entree.FComparateur == &TBaseComparer::ComparerWord) {
      octets = 2;
    } else if (entree.FComparateur == &TBaseComparer::ComparerByte ||
               entree.FComparateur == &TBaseComparer::ComparerBoolean) {
      octets = 1;
    }
    if (octets == 0 || octets * 8 > bits) break;
    bits -= octets * 8;
    FChampsAbreges.push_back({entree.FOffset, octets, signe, entree.FInverse, uint8_t(bits)});
  }
}

TCleAbregee TIndexComparaison_::Abreger(const void* ARecord) const {
  if (FTexteAbrege) {
    const void* champ = static_cast<const uint8_t*>(ARecord) + FTexteAbrege->Offset;
    uint8_t octets[16];
    if (FTexteAbrege->Abregeur)
      FTexteAbrege->Abregeur(champ, octets);
    else
      CleTriTexte(*static_cast<const QString*>(champ), octets, int32_t(sizeof octets));
    uint64_t haut = 0, bas = 0;
    for (int i = 0; i < 8; ++i) {
      haut = haut << 8 | octets[i];
      bas = bas << 8 | octets[8 + i];
    }
    if (FTexteAbrege->Inverse) return {~haut, ~bas};
    return {haut, bas};
  }
  uint64_t cle = 0;
  for (const TChampAbrege& champ : FChampsAbreges)
    cle |= AbregerChamp(champ, static_cast<const uint8_t*>(ARecord) + champ.Offset);
  return cle;
}

uint64_t TIndexComparaison_::AbregerChamp(const TChampAbrege& AChamp, const uint8_t* AOctets) {
  uint64_t v = 0;
  switch (AChamp.Octets) {
    case 1: v = *AOctets; break;
    case 2: { uint16_t x; std::memcpy(&x, AOctets, 2); v = x; break; }
    case 4: { uint32_t x; std::memcpy(&x, AOctets, 4); v = x; break; }
    default: std::memcpy(&v, AOctets, 8); break;
  }
  const uint64_t tout = AChamp.Octets == 8 ? ~uint64_t(0) : (uint64_t(1) << (AChamp.Octets * 8)) - 1;
  if (AChamp.Signe) v ^= (tout >> 1) + 1;  // the sign bit flipped: signed order as unsigned
  if (AChamp.Inverse) v = tout - v;
  return v << AChamp.Decalage;
}

TCleAbregee TIndexComparaison_::MasqueAbrege(int32_t AK) const {
  if (FTexteAbrege) return {~uint64_t(0), ~uint64_t(0)};  // the first field: always compared
  const std::size_t n = AK <= 0 ? FChampsAbreges.size() : std::min(FChampsAbreges.size(), std::size_t(AK));
  if (n == 0) return 0;
  const uint8_t decalage = FChampsAbreges[n - 1].Decalage;
  return decalage == 0 ? ~uint64_t(0) : ~((uint64_t(1) << decalage) - 1);
}

int32_t TIndexComparaison_::BorneInferieure(int32_t ARangDepart, const void* ACle, int32_t AK,
                                            TypeModeIndexation AMode, uint32_t ANumero, bool& AEgal,
                                            bool ADepuisFin, const TCleAbregee* AAbregee) const {
  // One descent of the tree, the abbreviated keys first. The bound is the
  // same as over the whole tree, then kept from ARangDepart on (the order is
  // a total one, so the entries before the start are before the target).
  AEgal = false;
  const TCleAbregee masque = MasqueAbrege(AK);
  const TCleAbregee cible = (AAbregee ? *AAbregee : Abreger(ACle)) & masque;
  const int32_t champs = AK <= 0 || AK > int32_t(FChamps.size()) ? int32_t(FChamps.size()) : AK;
  // Every compared field is wholly in the abbreviated key: equal keys are
  // equal fields (an entry equal to a whole key is whole too).
  const bool exacte = !FChamps.empty() && champs <= NbChampsAbreges() && CleEntiere(cible);
  // A mode that is the same for every record needs no article either.
  const bool modeConstant = EstSimple();
  const uint8_t modeCible = Bas7(AMode);
  // That mode, asked once rather than at every entry equal to the key.
  const uint8_t modeFixe = modeConstant ? Bas7(FMode.Fonction(FMode.Contexte, nullptr)) : 0;
  // Past the key: the mode, then the number.
  auto apresCle = [&](uint32_t ANumeroEntree, const void* ARecord) {
    AEgal = true;
    uint8_t modeEntree;
    if (modeConstant) {
      modeEntree = modeFixe;
    } else {
      if (!ARecord) ARecord = RecordDe(ANumeroEntree);
      modeEntree = Bas7(ModeDe(ARecord));
    }
    return !(modeCible < modeEntree || (modeCible == modeEntree && ANumeroEntree >= ANumero));
  };
  auto parArticle = [&](uint32_t ANumeroEntree) {
    const void* record = RecordDe(ANumeroEntree);
    if (const int32_t c = Comparer(record, ACle, AK)) return c < 0;
    return apresCle(ANumeroEntree, record);
  };
  const auto borneArbre = [&](auto&& AAvant) {
    return ADepuisFin ? FArbre.BorneInferieureDepuisFin(AAvant) : FArbre.BorneInferieure(AAvant);
  };
  int32_t borne;
  if (masque.Nulle()) {
    // Nothing abbreviated: the keys in the tree are not read.
    borne = borneArbre([&](const TCleAbregee&, const uint32_t& ANumeroEntree) { return parArticle(ANumeroEntree); });
  } else {
    borne = borneArbre([&](const TCleAbregee& ACleEntree, const uint32_t& ANumeroEntree) {
      const TCleAbregee cle = ACleEntree & masque;
      if (cle != cible) return cle < cible;
      return exacte ? apresCle(ANumeroEntree, nullptr) : parArticle(ANumeroEntree);
    });
  }
  return std::max(borne + 1, std::max(ARangDepart, 1));
}

int32_t TIndexComparaison_::RangExact(uint32_t ANumero, const void* ARecord, TypeModeIndexation AMode) const {
  if (FModeSimple && !FTexteAbrege && !FChamps.empty() && FChamps.size() <= FChampsAbreges.size()) {
    // Every key field whole in the abbreviated key under a plain mode (one
    // mode for all): the entries stand in the order of (key, number), which
    // the tree's keys alone decide. The record's key made once, no field
    // compared and no other record read.
    const TCleAbregee cible = Abreger(ARecord);
    const int32_t borne = FArbre.BorneInferieure([&](const TCleAbregee& ACle, const uint32_t& ANumeroEntree) {
      return ACle < cible || (ACle == cible && ANumeroEntree < ANumero);
    });
    return borne < FArbre.Count() && FArbre.Numero(borne) == ANumero ? borne + 1 : 0;
  }
  bool egal;
  const int32_t rang = BorneInferieure(1, ARecord, 0, AMode, ANumero, egal);
  return rang <= FArbre.Count() && FArbre.Numero(rang - 1) == ANumero ? rang : 0;
}

void TIndexComparaison_::Localiser(uint32_t ANumero, const void* ARecord, TypeModeIndexation AMode) {
  switch (AMode) {
    case TypeModeIndexation::modeNonIndexe: FSituation = sNonIndexe; break;
    case TypeModeIndexation::modeUnique:
      FPosition = RangExact(ANumero, ARecord, AMode);
      FSituation = sTriee;
      break;
    case TypeModeIndexation::modeNonUnique: {
      // Modifications often come in number order: the pending entry after
      // (or at) the last one found is tried before a search.
      const int32_t nombre = FEnAttente.Count();
      int32_t position = -1;
      if (FIndiceAttente + 1 < nombre && FEnAttente.GetVal(FIndiceAttente + 1) == ANumero)
        position = FIndiceAttente + 1;
      else if (FIndiceAttente < nombre && FEnAttente.GetVal(FIndiceAttente) == ANumero)
        position = FIndiceAttente;
      else
        position = FEnAttente.Find(ANumero);
      if (position >= 0) {
        FIndiceAttente = position;
        FPosition = position;
        FSituation = sEnAttente;
      } else {
        FPosition = RangExact(ANumero, ARecord, AMode);
        FSituation = sTriee;
      }
      break;
    }
  }
}

void TIndexComparaison_::VerifierSiDemande() {
  if (OptionsLibrairies.xi.verifindexes) VerifierTri();
}

int32_t TIndexComparaison_::ComparerArticles(void* AContexte, TArticleXi_* const& A, TArticleXi_* const& B) {
  if (A == B) return 0;
  auto* index = static_cast<TIndexComparaison_*>(AContexte);
  const void* a = index->Table()->Contenu(A);
  const void* b = index->Table()->Contenu(B);
  if (const int32_t c = index->Comparer(a, b, 0)) return c;
  const uint8_t ma = Bas7(index->ModeDe(a));
  const uint8_t mb = Bas7(index->ModeDe(b));
  if (ma != mb) return ma < mb ? -1 : 1;
  return A->FNumero < B->FNumero ? -1 : (A->FNumero > B->FNumero ? 1 : 0);
}

bool TIndexComparaison_::ModeJamaisUnique() const {
  if (FMode.Fonction == &TAuxDeclIndex::DeclIndexNonUnique) return true;
  if (FMode.Fonction != &TFiltreChampBool::Filtrer || !FMode.Contexte) return false;
  const auto* filtre = static_cast<const TFiltreChampBool*>(FMode.Contexte);
  return filtre->FVals[0] != TypeModeIndexation::modeUnique && filtre->FVals[1] != TypeModeIndexation::modeUnique;
}

bool TIndexComparaison_::DebutChargement() {
  RattraperChargement();
  if (!ModeJamaisUnique() || FArbre.Count() != 0 || FEnAttente.Count() != 0 || FArbre.ModeBatch()) return false;
  FChargementPris = true;
  FChargementFini = false;
  FChargesPris = 0;
  FFinChargement = 0;
  return true;
}

void TIndexComparaison_::FinChargement(uint32_t ADernier) noexcept {
  if (!FChargementPris || FChargementFini) return;
  FChargementFini = true;
  FFinChargement = ADernier;
}

bool TIndexComparaison_::GagneAuChargement() {
  RattraperChargement();
  return FModeSimple && EstUnique() && !FTexteAbrege && !FChampsAbreges.empty() && FArbre.Count() == 0 &&
         FEnAttente.Count() == 0 && !FArbre.ModeBatch();
}

bool TIndexComparaison_::MemeOrdreQue(const TIndexComparaison_& APair) const {
  if (typeid(*this) != typeid(APair) || FComparaison != APair.FComparaison || FMode.Fonction != APair.FMode.Fonction ||
      FModeSimple != APair.FModeSimple || FArbre.OctetsCle() != APair.FArbre.OctetsCle() ||
      FChamps.size() != APair.FChamps.size() || FChampsAbreges.size() != APair.FChampsAbreges.size() ||
      FTexteAbrege.has_value() != APair.FTexteAbrege.has_value() || !FIndexAssocie != !APair.FIndexAssocie)
    return false;
  for (std::size_t i = 0; i < FChamps.size(); ++i)
    if (!FChamps[i] || !APair.FChamps[i] || FChamps[i]->FOffset != APair.FChamps[i]->FOffset ||
        FChamps[i]->FComparateur != APair.FChamps[i]->FComparateur)
      return false;
  for (std::size_t i = 0; i < FChampsAbreges.size(); ++i) {
    const TChampAbrege& a = FChampsAbreges[i];
    const TChampAbrege& b = APair.FChampsAbreges[i];
    if (a.Offset != b.Offset || a.Octets != b.Octets || a.Signe != b.Signe || a.Inverse != b.Inverse ||
        a.Decalage != b.Decalage)
      return false;
  }
  if (FTexteAbrege && (FTexteAbrege->Offset != APair.FTexteAbrege->Offset ||
                       FTexteAbrege->Inverse != APair.FTexteAbrege->Inverse ||
                       FTexteAbrege->Abregeur != APair.FTexteAbrege->Abregeur))
    return false;
  // The comparison's context: a field comparer compared entry by entry, any
  // other the same object.
  if (FComparaison == &ComparerChamps) {
    const auto& a = static_cast<const TComparateurChamps*>(FContexte)->Comparateurs();
    const auto& b = static_cast<const TComparateurChamps*>(APair.FContexte)->Comparateurs();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].FOffset != b[i].FOffset || a[i].FComparateur != b[i].FComparateur || a[i].FInverse != b[i].FInverse)
        return false;
  } else if (FContexte != APair.FContexte) {
    return false;
  }
  // The mode's: a Boolean filter by its field and values, any other the same object.
  if (FMode.Fonction == &TFiltreChampBool::Filtrer) {
    const auto* a = static_cast<const TFiltreChampBool*>(FMode.Contexte);
    const auto* b = static_cast<const TFiltreChampBool*>(APair.FMode.Contexte);
    return a && b && a->FOffset == b->FOffset && a->FVals[0] == b->FVals[0] && a->FVals[1] == b->FVals[1];
  }
  return FMode.Contexte == APair.FMode.Contexte;
}

void TIndexComparaison_::PrendreEntreesDe(TIndexComparaison_& APair) {
  // A load the peer took and never read (a non-unique index of a table
  // read): the rows wait here the same way, taken at this index's first read.
  if (APair.FChargementPris && APair.FChargementFini && APair.FChargesPris == 0 && APair.FArbre.Count() == 0 &&
      APair.FEnAttente.Count() == 0 && APair.FNbAjouts == 0) {
    FChargementPris = true;
    FChargementFini = true;
    FChargesPris = 0;
    FFinChargement = APair.FFinChargement;
    return;
  }
  APair.IntegrerEnAttente();
  // The peer's tree holds the same numbers in the same order, its keys made
  // from the same records: built bottom up from them.
  if (APair.FArbre.Count() != 0) FArbre.Remplir(APair.FArbre.Entrees());
  VerifierSiDemande();
}

void TIndexComparaison_::IntegrerAjouts() {
  // Every key set aside is above the tree's: they go at its end, in their
  // order. Into an empty tree (a table read): built bottom up in one pass,
  // each entry made as its leaf is filled.
  struct TAjouts {
    const TIndexComparaison_* Index;
    uint32_t Premier;
    static TEntreeArbreRangs Entree(const void* AContexte, int32_t AI) {
      const auto& ajouts = *static_cast<const TAjouts*>(AContexte);
      const uint32_t numero = ajouts.Premier + uint32_t(AI);
      return {ajouts.Index->Abreger(ajouts.Index->RecordDe(numero)), numero};
    }
  } ajouts{this, FPremierAjout};
  if (FArbre.Count() == 0) {
    FArbre.RemplirPar(FNbAjouts, &TAjouts::Entree, &ajouts);
  } else {
    std::vector<TEntreeArbreRangs> entrees;
    entrees.reserve(std::size_t(FNbAjouts));
    for (int32_t i = 0; i < FNbAjouts; ++i) entrees.push_back(TAjouts::Entree(&ajouts, i));
    const std::vector<int32_t> positions(entrees.size(), FArbre.Count());
    FArbre.InsererPlusieurs(positions.data(), entrees.data(), int32_t(entrees.size()));
  }
  FNbAjouts = 0;
  VerifierSiDemande();
}

void TIndexComparaison_::PrendreChargement() {
  const uint32_t fin = FChargementFini ? FFinChargement : uint32_t(Table()->NombreArticles());
  if (fin > FChargesPris) {
    // The numbers ascend past every pending one: each is appended. A
    // failure (memory) leaves the ones taken, which the next pass skips.
    for (uint32_t numero = FChargesPris + 1; numero <= fin; ++numero)
      if (FModeSimple || ModeDe(RecordDe(numero)) == TypeModeIndexation::modeNonUnique) FEnAttente.Add(numero);
    FChargesPris = fin;
  }
  if (FChargementFini) FChargementPris = false;
}

void TIndexComparaison_::IntegrerEnAttenteMaintenant() {
  RattraperChargement();
  if (FEnAttente.Count() == 0) return;
  VerifierSiDemande();
  // Sorted by abbreviated key first: the articles are read only on a tie,
  // and not at all when the key is wholly abbreviated and the mode constant
  // (the numbers then decide). The order is the index's total order.
  // The entries as the tree takes them (24 bytes each: a load of many rows
  // holds nothing else while they are sorted and built in).
  // A number whose row was deleted while pending is dropped here (its
  // deletion left it, see ApresSuppression).
  std::vector<TEntreeArbreRangs> attente;
  attente.reserve(std::size_t(FEnAttente.Count()));
  for (uint32_t numero : FEnAttente)
    if (TArticleXi_* article = Table()->GetArticle(numero))
      attente.push_back({Abreger(Table()->Contenu(article)), numero});
  const bool exacte = !FChamps.empty() && int32_t(FChamps.size()) <= NbChampsAbreges() && EstSimple();
  std::sort(attente.begin(), attente.end(), [&](const TEntreeArbreRangs& a, const TEntreeArbreRangs& b) {
    if (a.Cle != b.Cle) return a.Cle < b.Cle;
    if (exacte && CleEntiere(a.Cle)) return a.Numero < b.Numero;
    TArticleXi_* const articleA = Table()->GetArticle(a.Numero);
    TArticleXi_* const articleB = Table()->GetArticle(b.Numero);
    return ComparerArticles(this, articleA, articleB) < 0;
  });
  FEnAttente.Clear();
  const auto modeDe = [&](uint32_t ANumero) {
    return FModeSimple ? FMode.Fonction(FMode.Contexte, nullptr) : ModeDe(RecordDe(ANumero));
  };
  if (FArbre.Count() == 0) {
    // Into an empty tree (a table loaded or read): built from the sorted
    // entries as they stand, no search, no copy of them.
    std::erase_if(attente,
                  [&](const TEntreeArbreRangs& e) { return modeDe(e.Numero) == TypeModeIndexation::modeNonIndexe; });
    FArbre.Remplir(attente);
    VerifierSiDemande();
    return;
  }
  // The places in the list as it stands (the pending entries ascending, each
  // search starts where the previous one ended), then one merge: one pass
  // over the list and one journal entry, where inserting them one by one
  // moved the tail and journalled each.
  std::vector<int32_t> positions;
  std::vector<TEntreeArbreRangs> entrees;
  positions.reserve(attente.size());
  entrees.reserve(attente.size());
  int32_t rang = 1;
  for (const TEntreeArbreRangs& e : attente) {
    const TypeModeIndexation mode = modeDe(e.Numero);
    if (mode == TypeModeIndexation::modeNonIndexe) continue;
    bool egal;
    rang = BorneInferieure(rang, RecordDe(e.Numero), 0, mode, e.Numero, egal);
    positions.push_back(rang - 1);
    entrees.push_back({e.Cle, e.Numero});
  }
  // Many at once are merged in one pass (a bulk build of the tree), few go
  // in one by one (the tree decides).
  FArbre.InsererPlusieurs(positions.data(), entrees.data(), int32_t(entrees.size()));
  VerifierSiDemande();
}

int32_t TIndexComparaison_::RangCle(const void* ACle, int32_t AK, bool& AEgal) {
  IntegrerEnAttente();
  return BorneInferieure(1, ACle, AK, TypeModeIndexation::modeNonIndexe, 0, AEgal);
}

int32_t TIndexComparaison_::NombreCle(const void* ACle, int32_t AK) {
  bool egal;
  int32_t rang = RangCle(ACle, AK, egal);
  int32_t nombre = 0;
  for (; rang <= FArbre.Count() && Comparer(RecordDe(FArbre.Numero(rang - 1)), ACle, AK) == 0; ++rang)
    ++nombre;
  return nombre;
}

TCardinalDynArray TIndexComparaison_::Numeros(const void* ACle, int32_t AK) {
  bool egal;
  TCardinalDynArray numeros;
  int32_t rang = RangCle(ACle, AK, egal);
  // The equal entries follow the bound (the tree keeps the last leaf read,
  // so each step costs no descent). When the compared fields are wholly in
  // the abbreviated key (as in BorneInferieure), the keys in the tree decide
  // and no record is read; otherwise each record is compared.
  const TCleAbregee masque = MasqueAbrege(AK);
  const TCleAbregee cible = Abreger(ACle) & masque;
  const int32_t champs = AK <= 0 || AK > int32_t(FChamps.size()) ? int32_t(FChamps.size()) : AK;
  const bool parCles = !masque.Nulle() && !FChamps.empty() && champs <= NbChampsAbreges() && CleEntiere(cible);
  FArbre.Parcourir(rang - 1, [&](const TCleAbregee& ACleEntree, uint32_t ANumero) {
    if (parCles ? (ACleEntree & masque) != cible : Comparer(RecordDe(ANumero), ACle, AK) != 0) return false;
    numeros.push_back(ANumero);
    return true;
  });
  return numeros;
}

std::vector<TArticleXi_*> TIndexComparaison_::Articles(const void* ACle, int32_t AK) {
  std::vector<TArticleXi_*> articles;
  for (uint32_t numero : Numeros(ACle, AK)) articles.push_back(Table()->GetArticle(numero));
  return articles;
}

uint32_t TIndexComparaison_::Premier(const void* ACle, int32_t AK) {
  bool egal;
  const int32_t rang = RangCle(ACle, AK, egal);
  // The search met an entry equal to the key: the bound is the first of
  // them (the equal entries stand together), nothing to compare again.
  return egal && rang <= FArbre.Count() ? FArbre.Numero(rang - 1) : 0;
}

bool TIndexComparaison_::PremierParEntier(uint64_t AValeur, uint32_t& ANumero) {
  ANumero = 0;
  // Under a plain mode every entry has the same mode, so the bound on the
  // key is Premier's bound; the whole field in the key makes equal keys equal
  // values, so no record is compared.
  if (FTexteAbrege || FChamps.size() != 1 || FChampsAbreges.size() != 1 || !FModeSimple) return false;
  const TChampAbrege& champ = FChampsAbreges[0];
  if (champ.Octets < 8 && (AValeur >> (champ.Octets * 8)) != 0) return true;  // no value of the field
  uint8_t octets[8];
  std::memcpy(octets, &AValeur, sizeof octets);  // little-endian: the field's bytes come first
  IntegrerEnAttente();
  // A value asked again: its answer holds while the tree has not changed
  // (a version is never reused, so a slot from before any change is stale).
  if (!FMemoEntiers) {
    uint32_t cases = 16;
    while (cases < CasesMemoEntier && cases < uint32_t(std::max(Table()->NombreArticles(), 0))) cases *= 2;
    FMemoEntiers = std::make_unique<TMemoEntier[]>(cases);
    FMasqueMemo = cases - 1;
  }
  if (FVersionDense == FArbre.Version()) {
    ANumero = NumeroDense(AValeur);
    return true;
  }
  TMemoEntier& memo = FMemoEntiers[AValeur & FMasqueMemo];
  if (memo.Version == FArbre.Version() && memo.Valeur == AValeur) {
    ANumero = memo.Numero;
    return true;
  }
  const TCleAbregee cible(AbregerChamp(champ, octets));
  // References read in file order ask ascending keys: the last leaf found
  // usually holds the next one. Only the values that cost a descent count
  // towards the dense table (values asked in order need none).
  int32_t position;
  TEntreeArbreRangs entree;
  if (FArbre.BorneCleDansDerniereFeuille(cible, position, entree)) {
    if (entree.Numero != 0 && entree.Cle == cible) ANumero = entree.Numero;
  } else if (CompterManqueDense()) {
    ANumero = NumeroDense(AValeur);
    return true;
  } else {
    const int32_t borne =
        FArbre.BorneInferieure([&](const TCleAbregee& ACle, const uint32_t&) { return ACle < cible; });
    FArbre.Parcourir(borne, [&](const TCleAbregee& ACle, uint32_t ANumeroEntree) {
      if (ACle == cible) ANumero = ANumeroEntree;
      return false;
    });
  }
  memo = {FArbre.Version(), AValeur, ANumero};
  return true;
}

bool TIndexComparaison_::ExisteParPremierEntier(uint64_t AValeur, bool& AExiste) {
  AExiste = false;
  if (FTexteAbrege || FChampsAbreges.empty() || !FModeSimple) return false;
  if (FChamps.size() == 1) {
    // The field alone: PremierParEntier's remembered answers serve.
    uint32_t numero = 0;
    if (!PremierParEntier(AValeur, numero)) return false;
    AExiste = numero != 0;
    return true;
  }
  const TChampAbrege& champ = FChampsAbreges[0];
  if (champ.Octets < 8 && (AValeur >> (champ.Octets * 8)) != 0) return true;  // no value of the field
  uint8_t octets[8];
  std::memcpy(octets, &AValeur, sizeof octets);  // little-endian: the field's bytes come first
  IntegrerEnAttente();
  // The first field's bits of the keys decide, as Numeros reads them.
  const TCleAbregee masque = MasqueAbrege(1);
  const TCleAbregee cible = TCleAbregee(AbregerChamp(champ, octets)) & masque;
  const int32_t borne =
      FArbre.BorneInferieure([&](const TCleAbregee& ACle, const uint32_t&) { return (ACle & masque) < cible; });
  FArbre.Parcourir(borne, [&](const TCleAbregee& ACle, uint32_t) {
    AExiste = (ACle & masque) == cible;
    return false;
  });
  return true;
}

bool TIndexComparaison_::NumerosParEntiers(std::span<const uint64_t> AValeurs, std::span<const uint8_t> ATailles,
                                           TCardinalDynArray& ANumeros) {
  ANumeros.clear();
  const std::size_t k = AValeurs.size();
  if (FTexteAbrege || k == 0 || ATailles.size() != k || FChampsAbreges.size() < k) return false;
  TCleAbregee cible;
  for (std::size_t i = 0; i < k; ++i) {
    const TChampAbrege& champ = FChampsAbreges[i];
    if (champ.Octets != ATailles[i]) return false;
    if (champ.Octets < 8 && (AValeurs[i] >> (champ.Octets * 8)) != 0) return true;  // no value of the field
    uint8_t octets[8];
    std::memcpy(octets, &AValeurs[i], sizeof octets);  // little-endian: the field's bytes come first
    cible = TCleAbregee(cible.Haut | AbregerChamp(champ, octets));
  }
  IntegrerEnAttente();
  // The first k fields' bits of the keys decide, as Numeros reads them; the
  // bound is Numeros' too (the lowest mode and number among equal keys).
  const TCleAbregee masque = MasqueAbrege(int32_t(k));
  cible = cible & masque;
  const int32_t borne =
      FArbre.BorneInferieure([&](const TCleAbregee& ACle, const uint32_t&) { return (ACle & masque) < cible; });
  FArbre.Parcourir(borne, [&](const TCleAbregee& ACle, uint32_t ANumero) {
    if ((ACle & masque) != cible) return false;
    ANumeros.push_back(ANumero);
    return true;
  });
  return true;
}

bool TIndexComparaison_::CompterManqueDense() {
  const uint64_t version = FArbre.Version();
  if (FVersionManques != version) {
    // The tree changed since: the table made under another version goes.
    FVersionManques = version;
    FManques = 0;
    if (!FNumerosDenses.empty()) std::vector<uint32_t>().swap(FNumerosDenses);
    FVersionDense = 0;
  }
  const int32_t nombre = FArbre.Count();
  if (FManques < 0 || ++FManques < std::max<int64_t>(16, nombre / 16)) return false;
  FManques = -1;  // made now or never under this version
  const TChampAbrege& champ = FChampsAbreges[0];
  if (nombre == 0 || champ.Signe || champ.Inverse) return false;
  // An abbreviated key holds the value shifted up, whole (PremierParEntier's keys).
  const uint64_t min = FArbre.Cle(0).Haut >> champ.Decalage;
  const uint64_t max = FArbre.Cle(nombre - 1).Haut >> champ.Decalage;
  if (max - min >= 2 * uint64_t(nombre) + 1024) return false;
  FNumerosDenses.assign(std::size_t(max - min + 1), 0);
  FMinDense = min;
  FArbre.Parcourir(0, [&](const TCleAbregee& ACle, uint32_t ANumero) {
    uint32_t& n = FNumerosDenses[std::size_t((ACle.Haut >> champ.Decalage) - min)];
    if (n == 0) n = ANumero;  // the first equal entry, as the search answers
    return true;
  });
  FVersionDense = version;
  return true;
}

void TIndexComparaison_::DefinirModeIndexation(const TDeclIndex& AMode) {
  // The rows of a load are taken under the mode they were created under; a
  // mode that may check keys ends the load (the next rows are asked one by one).
  RattraperChargement();
  FMode = AMode;
  if (FChargementPris && !ModeJamaisUnique()) Table()->TerminerChargement();
  FModeSimple = EstSimple();
  CalculerMasqueModification();
  IntegrerEnAttente();
}

void TIndexComparaison_::VerifierTri() {
  for (int32_t i = 0; i + 1 < FArbre.Count(); ++i) {
    const uint32_t n1 = FArbre.Numero(i);
    const uint32_t n2 = FArbre.Numero(i + 1);
    const void* r1 = RecordDe(n1);
    const void* r2 = RecordDe(n2);
    const int32_t c = Comparer(r1, r2, 0);
    if (c > 0) throw Exception(IndexXi_RS_ErreurTri());
    if (c < 0) continue;
    const uint8_t m1 = Bas7(ModeDe(r1));
    const uint8_t m2 = Bas7(ModeDe(r2));
    if (m1 > m2) throw Exception(IndexXi_RS_ErreurTriModeIndexation());
    if (m1 < m2) continue;
    if (m1 == uint8_t(TypeModeIndexation::modeUnique)) throw Exception(IndexXi_RS_ErreurTriDoublon());
    if (n1 >= n2) throw Exception(IndexXi_RS_ErreurTriNumeros());
  }
}

TypeTableauDoublons TIndexComparaison_::Doublons() {
  IntegrerEnAttente();
  TypeTableauDoublons groupes;
  bool ouvert = false;
  for (int32_t i = 0; i + 1 < FArbre.Count(); ++i) {
    const uint32_t n1 = FArbre.Numero(i);
    const uint32_t n2 = FArbre.Numero(i + 1);
    const void* r1 = RecordDe(n1);
    const void* r2 = RecordDe(n2);
    const bool indexes =
        ModeDe(r1) != TypeModeIndexation::modeNonIndexe && ModeDe(r2) != TypeModeIndexation::modeNonIndexe;
    if (indexes && Comparer(r1, r2, 0) == 0) {
      if (!ouvert) groupes.push_back({n1});
      groupes.back().push_back(n2);
      ouvert = true;
    } else {
      ouvert = false;
    }
  }
  return groupes;
}

TCardinalDynArray TIndexComparaison_::TrierNumeros(const TCardinalDynArray& ANumeros, bool ASansDoublons) {
  std::vector<TArticleXi_*> articles;
  for (uint32_t numero : ANumeros)
    if (TArticleXi_* article = Table()->GetArticle(numero))
      if (ModeDe(Table()->Contenu(article)) != TypeModeIndexation::modeNonIndexe) articles.push_back(article);
  if (articles.size() > 1)
    TMergeSort<TArticleXi_*>::SortRange(articles.data(), int32_t(articles.size()), &ComparerArticles, this, 0,
                                        int32_t(articles.size()));
  TCardinalDynArray tries;
  for (TArticleXi_* article : articles)
    if (!ASansDoublons || tries.empty() || tries.back() != article->FNumero) tries.push_back(article->FNumero);
  return tries;
}

// --- reads ------------------------------------------------------------------------------

void TIndexComparaison_::Suivant(int32_t& ARang, uint32_t& ANumero) {
  IntegrerEnAttente();
  ++ARang;
  if (ARang > FArbre.Count()) {
    ANumero = 0;
    return;
  }
  if (ARang < 2 || FArbre.Numero(ARang - 2) == ANumero) {
    ANumero = FArbre.Numero(ARang - 1);
    return;
  }
  // The index changed under the walk: go on after the number's new place.
  int32_t rang = RangDeNumero(ANumero);
  if (rang > 0) ++rang;
  if (rang > ARang && rang <= FArbre.Count()) {
    ARang = rang;
    ANumero = FArbre.Numero(rang - 1);
  } else {
    ANumero = 0;
  }
}

uint32_t TIndexComparaison_::NumeroDeRang(int32_t ARang) {
  IntegrerEnAttente();
  return ARang >= 1 && ARang <= FArbre.Count() ? FArbre.Numero(ARang - 1) : 0;
}

int32_t TIndexComparaison_::RangDeNumero(uint32_t ANumero) {
  IntegrerEnAttente();
  const int32_t n = FArbre.Count();
  if (FDernierRang >= 1 && FDernierRang <= n && FArbre.Numero(FDernierRang - 1) == ANumero) return FDernierRang;
  if (FDernierRang >= 0 && FDernierRang < n && FArbre.Numero(FDernierRang) == ANumero) return ++FDernierRang;
  if (!Table()->ArticleExiste(ANumero)) return 0;
  const void* record = RecordDe(ANumero);
  FDernierRang = RangExact(ANumero, record, ModeDe(record));
  return FDernierRang;
}

TCardinalDynArray TIndexComparaison_::TousLesNumeros() {
  IntegrerEnAttente();
  return FArbre.Numeros();
}

int32_t TIndexComparaison_::NbNumeros() {
  IntegrerEnAttente();
  return FArbre.Count();
}

// --- hook operations -----------------------------------------------------------------------

bool TIndexComparaison_::AvantCreation(uint32_t ANumero, const void* ARecord) {
  FAjoutDiffere = false;
  if (FChargementPris) PrendreChargement();
  FModeNouveau = ModeDe(ARecord);
  if (FModeNouveau != TypeModeIndexation::modeUnique) return true;  // no key is set aside but under a plain unique mode
  FCleNouvelle = Abreger(ARecord);
  // During a load a plain unique index sets aside a key above every one it
  // holds (the tree's and those set aside): unique by its order, no search.
  // Inside a load no level is open and every other change ends the load first.
  if (FModeSimple && !FTexteAbrege && Table()->EnChargement() && !FCleNouvelle.Nulle() &&
      FEnAttente.Count() == 0 && !FArbre.ModeBatch() &&
      (FNbAjouts != 0 ? ANumero == FPremierAjout + uint32_t(FNbAjouts) && FDerniereCleAjoutee < FCleNouvelle
                      : FArbre.Count() == 0 || FArbre.Derniere().Cle < FCleNouvelle)) {
    FAjoutDiffere = true;
    return true;
  }
  IntegrerEnAttente();  // a unique key is checked against every entry
  // Keys mostly come ascending (idents, a read in file order): an abbreviated
  // key above the last entry's is a key above every entry, whatever the modes
  // and numbers, and the entry goes at the end without a descent.
  if (FArbre.Count() > 0 && !FCleNouvelle.Nulle() && FArbre.Derniere().Cle < FCleNouvelle) {
    FRangInsertion = FArbre.Count() + 1;
    return true;
  }
  // Otherwise mostly just before the end (the later fields of a key whose
  // first one ascends): looked for in the last leaf first.
  bool egal;
  FRangInsertion = BorneInferieure(1, ARecord, 0, TypeModeIndexation::modeUnique, ANumero, egal, true, &FCleNouvelle);
  return !egal;
}

void TIndexComparaison_::ApresCreation(uint32_t ANumero) {
  if (std::exchange(FAjoutDiffere, false)) {
    if (FNbAjouts == 0) FPremierAjout = ANumero;
    ++FNbAjouts;
    FDerniereCleAjoutee = FCleNouvelle;
  } else if (FModeNouveau == TypeModeIndexation::modeNonUnique) {
    FEnAttente.Add(ANumero);  // a number left by a deletion stands for the new row
  } else {
    // A number left pending by the deletion of an earlier row of that number
    // goes: the new row is in the tree, or out of the index.
    if (FEnAttente.Count() != 0)
      if (const int32_t laisse = FEnAttente.Find(ANumero); laisse >= 0) FEnAttente.Delete(laisse);
    if (FModeNouveau == TypeModeIndexation::modeUnique) {
      FArbre.Inserer(FRangInsertion - 1, ANumero, FCleNouvelle);
      VerifierSiDemande();
    }
  }
}

void TIndexComparaison_::CalculerMasqueModification() {
  uint64_t masque = 0;
  if (FModeSimple)
    for (const TPlageCle& plage : FPlagesCle) masque |= Table()->MasqueOctets(int32_t(plage.Offset), int32_t(plage.Taille));
  SetMasqueModification(masque);  // none known: every modification
}

bool TIndexComparaison_::ClesIdentiques(const void* AActuel, const void* ANouveau) const {
  const auto* actuel = static_cast<const uint8_t*>(AActuel);
  const auto* nouveau = static_cast<const uint8_t*>(ANouveau);
  for (const TPlageCle& plage : FPlagesCle) {
    const uint8_t* a = actuel + plage.Offset;
    const uint8_t* n = nouveau + plage.Offset;
    // Most keys are one small integer: compared as one, without a call.
    switch (plage.Taille) {
      case 1:
        if (*a != *n) return false;
        break;
      case 2: {
        uint16_t x, y;
        std::memcpy(&x, a, 2);
        std::memcpy(&y, n, 2);
        if (x != y) return false;
        break;
      }
      case 4: {
        uint32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, n, 4);
        if (x != y) return false;
        break;
      }
      case 8: {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, n, 8);
        if (x != y) return false;
        break;
      }
      default:
        if (std::memcmp(a, n, plage.Taille) != 0) return false;
    }
  }
  return true;
}

bool TIndexComparaison_::AvantModification(uint32_t ANumero, const void* AActuel, const void* ANouveau) {
  RattraperChargement();
  FSituation = sRien;
  // Same key bytes under a plain mode: same key, same mode, nothing moves.
  if (FModeSimple && !FPlagesCle.empty() && ClesIdentiques(AActuel, ANouveau)) return true;
  FModeNouveau = ModeDe(ANouveau);
  const TypeModeIndexation modeActuel = ModeDe(AActuel);
  if (modeActuel == FModeNouveau &&
      (modeActuel == TypeModeIndexation::modeNonIndexe || Comparer(AActuel, ANouveau, 0) == 0))
    return true;
  if (FModeNouveau == TypeModeIndexation::modeUnique) IntegrerEnAttente();  // before locating: it moves entries
  Localiser(ANumero, AActuel, modeActuel);
  if (FModeNouveau != TypeModeIndexation::modeUnique) return true;
  bool egal;
  FCleNouvelle = Abreger(ANouveau);
  FRangInsertion = BorneInferieure(1, ANouveau, 0, TypeModeIndexation::modeUnique, ANumero, egal, false, &FCleNouvelle);
  return !egal;
}

void TIndexComparaison_::ApresModification(uint32_t ANumero) {
  switch (FSituation) {
    case sRien: return;
    case sEnAttente:
      if (FModeNouveau == TypeModeIndexation::modeNonUnique) return;  // stays pending
      FEnAttente.Delete(FPosition);
      break;
    case sTriee:
      if (FModeNouveau == TypeModeIndexation::modeUnique && FPosition > 0) {
        if (FPosition < FRangInsertion) --FRangInsertion;
        FArbre.Deplacer(FPosition - 1, FRangInsertion - 1, FCleNouvelle);
        VerifierSiDemande();
        return;
      }
      if (FPosition > 0) FArbre.Supprimer(FPosition - 1);
      break;
    default: break;
  }
  if (FModeNouveau == TypeModeIndexation::modeUnique) {
    FArbre.Inserer(FRangInsertion - 1, ANumero, FCleNouvelle);
    VerifierSiDemande();
  } else if (FModeNouveau == TypeModeIndexation::modeNonUnique) {
    FEnAttente.Add(ANumero);
  }
}

bool TIndexComparaison_::AvantSuppression(uint32_t ANumero, const void* ARecord) {
  RattraperChargement();
  if (FArbre.ModeBatch()) return true;
  Localiser(ANumero, ARecord, ModeDe(ARecord));
  return true;
}

void TIndexComparaison_::ApresSuppression(uint32_t ANumero) {
  if (FArbre.ModeBatch()) return;
  // A pending number stays where it is: the next integration drops it, its
  // row being gone, and a row created at that number takes it over (or has
  // it removed, ApresCreation). The deletion then neither moves the pending
  // numbers nor journals anything in them; a rollback brings the row back
  // with its number still pending.
  if (FSituation == sTriee && FPosition > 0) FArbre.Supprimer(FPosition - 1);
}

void TIndexComparaison_::AvantVidage() {
  // The rows of a load not taken yet, and those set aside, go with the
  // others: they are not brought in first. In a level the load was taken
  // when it began.
  FChargementPris = false;
  FNbAjouts = 0;  // the rows set aside go too
  FEnAttente.Clear();
  FArbre.Vider();
}

TObject* TIndexComparaison_::DebutTransaction() {
  RattraperChargement();  // the level's state holds every row
  FEnAttente.InitTrans();
  FArbre.InitTrans();
  return nullptr;
}

void TIndexComparaison_::RollbackTransaction(TObject*) {
  FEnAttente.Rollback();
  FArbre.Rollback();
}

void TIndexComparaison_::CommitTransaction(TObject*) {
  FEnAttente.Commit();
  FArbre.Commit();
}

void TIndexComparaison_::DebutSuppressionBatch(const TCardinalDynArray& ANumeros) {
  RattraperChargement();
  FMarquesTriee.clear();
  FMarquesEnAttente.clear();
  TypeListeInteger positionsEnAttente;
  std::vector<int32_t> positionsTriee;
  for (uint32_t numero : ANumeros) {
    if (!Table()->ArticleExiste(numero)) continue;
    const void* record = RecordDe(numero);
    FSituation = sRien;
    Localiser(numero, record, ModeDe(record));
    if (FSituation == sEnAttente) {
      positionsEnAttente.Append(FPosition);
      FMarquesEnAttente.emplace_back(FPosition, numero);
    } else if (FSituation == sTriee && FPosition > 0) {
      positionsTriee.push_back(FPosition - 1);
      FMarquesTriee.emplace_back(FPosition - 1, numero);
    }
  }
  FEnAttente.DeclarerModeBatch(positionsEnAttente);
  FArbre.DeclarerModeBatch(positionsTriee);
}

void TIndexComparaison_::FinSuppressionBatch() {
  // A deletion that stopped early leaves marked entries of live articles:
  // they are put back before the holes are compacted, so the index keeps
  // every article of its table.
  for (const auto& [position, numero] : FMarquesTriee)
    if (Table()->ArticleExiste(numero)) FArbre.Remplacer(position, numero);
  for (const auto& [position, numero] : FMarquesEnAttente)
    if (Table()->ArticleExiste(numero)) FEnAttente.Remplacer(position, numero);
  FMarquesTriee.clear();
  FMarquesEnAttente.clear();
  FEnAttente.SortirModeBatch();
  FArbre.SortirModeBatch();
}

QString TIndexComparaisonInterne_::ToString() const {
  return QStringLiteral("IndexReferencement : ") + TIndexComparaison_::ToString();
}

// --- declarations on a table ----------------------------------------------------------------

void RendreIndexUnique(TIndexComparaison_& AIndex, const std::function<void(const TypeTableauDoublons&)>& ACorriger) {
  TypeTableauDoublons doublons = AIndex.Doublons();
  if (!doublons.empty()) {
    if (!ACorriger) throw EExceptionDetectionDoublon();
    ACorriger(doublons);
    if (!AIndex.Doublons().empty()) throw EExceptionDetectionDoublon();
  }
  AIndex.DefinirModeIndexation(GetDeclIndexStandard(true));
}

void RendreIndexNonUnique(TIndexComparaison_& AIndex) {
  if (!AIndex.EstUnique()) throw Exception(IndexXi_RS_IndexNonUniformes());
  AIndex.DefinirModeIndexation(GetDeclIndexStandard(false));
}

TIndexComparaison_* TrouverIndexSurChamps(const TCustomXi& ATable, const QStringList& AChamps) {
  TIndexComparaison_* nonUnique = nullptr;
  for (THookXi* hook : ATable.Hooks()) {
    auto* index = dynamic_cast<TIndexComparaison_*>(hook);
    if (!index || !index->EstSimple() || index->Champs().size() < std::size_t(AChamps.size())) continue;
    bool couvre = true;
    for (const QString& nom : AChamps) {
      bool trouve = false;
      for (int i = 0; i < AChamps.size() && !trouve; ++i)
        trouve = index->Champs()[std::size_t(i)] &&
                 index->Champs()[std::size_t(i)]->FNomChamp.compare(nom, Qt::CaseInsensitive) == 0;
      couvre = couvre && trouve;
    }
    if (!couvre) continue;
    if (index->EstUnique()) return index;
    if (!nonUnique) nonUnique = index;
  }
  return nonUnique;
}

TIndexComparaisonInterne_* CreerIndexInterne(TCustomXi& ATable, const QStringList& AChamps) {
  auto comparateur = std::make_unique<TComparateurChamps>();
  comparateur->CreerDepuisChamps(AChamps, *ATable.GetInfosChamps());
  return ATable.NouveauHook<TIndexComparaisonInterne_>(nullptr, GetDeclIndexStandard(false), std::move(comparateur));
}

// --- walks -----------------------------------------------------------------------------------

bool TParcoursIndexXi_::PositionnerSurCle(TIndexComparaison_* AIndex, const void* ACle, int32_t AK) {
  FIndex = AIndex;
  FTable = AIndex->Table();
  bool egal;
  FRang = AIndex->RangCle(ACle, AK, egal);
  FNumeroCourant = FRang > 0 ? AIndex->NumeroDeRang(FRang) : 0;
  FEtat = 0;
  return egal;
}

void TParcoursIndexXi_::PositionnerAuDebut(TIndexXi* AIndex) {
  FIndex = AIndex;
  FTable = AIndex->Table();
  FRang = 1;
  FNumeroCourant = AIndex->NumeroDeRang(1);
  FEtat = 0;
}

bool TParcoursIndexXi_::Suivant() {
  switch (FEtat) {
    case 0:
      if (FNumeroCourant && FTable->ArticleExiste(FNumeroCourant)) {
        FEtat = 1;
        return true;
      }
      break;
    case 1:
      FIndex->Suivant(FRang, FNumeroCourant);
      if (FNumeroCourant) return true;
      break;
    default: break;
  }
  FEtat = 2;
  FNumeroCourant = 0;
  return false;
}

bool TParcoursIndexXi_::SuivantEtLire(void* ARecord) {
  const bool suite = Suivant();
  if (FNumeroCourant) FTable->Description().Copier(FTable->ContenuParNumero(FNumeroCourant), ARecord);
  return suite;
}

KS_CLASSE_DEFINIE(TIndexXi)
KS_CLASSE_DEFINIE(TIndexCreation_)
KS_CLASSE_DEFINIE(TAuxDeclIndex)
KS_CLASSE_DEFINIE(TFiltreChampBool)
KS_CLASSE_DEFINIE(TIndexComparaison_)
KS_CLASSE_DEFINIE(TIndexComparaisonInterne_)

}  // namespace ks
