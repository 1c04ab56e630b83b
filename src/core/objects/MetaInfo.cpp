#include "core/objects/MetaInfo.h"

#include <atomic>
#include <mutex>

namespace ks {

TMetaInfo::TMetaInfo(const TGUID& Guid, const QString& Nom, bool GuidConnu)
    : TObjetInterfacableExtensible(true), FGuid(Guid), FGuidConnu(GuidConnu), FNom(Nom) {}

Ptr<IMetaInfoClasse> TMetaInfo::GetMetaInfoClasse() {
  return TSingletonMetaInfo::GetMetaInfoClasse(&ClassType());
}

TMetaInfoClasse::TMetaInfoClasse(const QString& Nom, Ptr<IMetaInfoClasse> Parent, const TClass* Classe)
    : TMetaInfo(TGUID{}, Nom, false), FClasse(Classe), FParent(std::move(Parent)) {}

// ---------------------------------------------------------------------------

namespace {
// The spellings GetMetaInfoParNom keeps (a few times the classes a process registers).
constexpr std::size_t NombreMaxNomsEcrits = 4096;

std::atomic<uint64_t>& GenerationRegistres() {
  static std::atomic<uint64_t> generation{1};
  return generation;
}
}  // namespace

uint64_t TListeMetaInfo::Generation() { return GenerationRegistres().load(std::memory_order_acquire); }

void TListeMetaInfo::ChangerGeneration() { GenerationRegistres().fetch_add(1, std::memory_order_acq_rel); }

TListeMetaInfo::TListeMetaInfo() { ChangerGeneration(); }

TListeMetaInfo::~TListeMetaInfo() { ChangerGeneration(); }

TListeMetaInfo::TListe& TListeMetaInfo::ListeParNom(const QString& Nom) {
  return FAssocStringInterface[NormaliserNom(Nom)];
}

Ptr<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& Guid, const QString& Nom, const QStringList& AutresNoms) {
  auto it = FAssocGuidInterface.find(Guid);
  if (it != FAssocGuidInterface.end()) return it->second;
  Ptr<IMetaInfo> meta = Nouveau<TMetaInfo>(Guid, Nom, true);
  FAssocGuidInterface.emplace(Guid, meta);
  ListeParNom(Nom).push_back(meta);
  for (const QString& autre : AutresNoms) ListeParNom(autre).push_back(meta);
  ChangerGeneration();
  return meta;
}

Ptr<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(const TClass* Classe) {
  if (!Classe) return {};
  // The lists only grow: the entry found first for a class stays the first.
  if (const auto trouve = FParClasse.find(Classe); trouve != FParClasse.end()) return trouve->second;
  const QString nom = NormaliserNom(Classe->ClassName());
  for (const Ptr<IMetaInfo>& meta : ListeParNom(nom)) {
    Ptr<IMetaInfoClasse> metaClasse = Supports<IMetaInfoClasse>(meta);
    if (metaClasse && metaClasse->GetClasse() == Classe) {
      FParClasse.emplace(Classe, metaClasse);
      return metaClasse;
    }
  }
  // The parent first: the recursion may add to the lists, so ours is looked
  // up again afterwards.
  Ptr<IMetaInfoClasse> parent = GetMetaInfoClasse(Classe->ClassParent());
  Ptr<IMetaInfoClasse> meta = Nouveau<TMetaInfoClasse>(nom, std::move(parent), Classe);
  ListeParNom(nom).push_back(meta);
  FParClasse.emplace(Classe, meta);
  ChangerGeneration();
  return meta;
}

Ptr<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& Nom) {
  // A name as written that found entries keeps its list (the map's nodes
  // stay where they are and are never erased); the answer is read from the
  // list each time, so that an entry added under the name later counts.
  if (const auto trouve = FListesParNomEcrit.find(Nom); trouve != FListesParNomEcrit.end())
    return trouve->second->size() == 1 ? trouve->second->front() : Ptr<IMetaInfo>();
  // An unknown name adds nothing: the names peers send do not grow the
  // registry.
  const auto connu = FAssocStringInterface.find(NormaliserNom(Nom));
  if (connu == FAssocStringInterface.end()) return {};
  TListe& liste = connu->second;
  // Only names with entries, and a bounded number of spellings: the names
  // (and their cases) peers ask for do not grow it without end.
  if (!liste.empty() && FListesParNomEcrit.size() < NombreMaxNomsEcrits) FListesParNomEcrit.emplace(Nom, &liste);
  return liste.size() == 1 ? liste.front() : Ptr<IMetaInfo>();
}

// ---------------------------------------------------------------------------

namespace {
std::recursive_mutex& VerrouRegistre() {
  static std::recursive_mutex verrou;
  return verrou;
}
TListeMetaInfo*& Registre() {
  static TListeMetaInfo* registre = nullptr;
  return registre;
}
}  // namespace

TListeMetaInfo& TSingletonMetaInfo::GetListe() {
  std::lock_guard verrou(VerrouRegistre());
  TListeMetaInfo*& registre = Registre();
  if (!registre) {
    registre = new TListeMetaInfo;
    EnregistrerFinalisation(Class());
  }
  return *registre;
}

Ptr<IMetaInfo> TSingletonMetaInfo::GetMetaInfo(const TGUID& Guid, const QString& Nom, const QStringList& AutresNoms) {
  return GetListe().GetMetaInfo(Guid, Nom, AutresNoms);
}

Ptr<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasse(const TClass* Classe) {
  return GetListe().GetMetaInfoClasse(Classe);
}

Ptr<IMetaInfo> TSingletonMetaInfo::GetMetaInfoParNom(const QString& Nom) {
  return GetListe().GetMetaInfoParNom(Nom);
}

void TSingletonMetaInfo::EntrerSectionCritique() { VerrouRegistre().lock(); }

void TSingletonMetaInfo::SortirSectionCritique() { VerrouRegistre().unlock(); }

void TSingletonMetaInfo::Finaliser() {
  std::lock_guard verrou(VerrouRegistre());
  delete std::exchange(Registre(), nullptr);
  FinaliserSectionCritique();
}

// ---------------------------------------------------------------------------

Ptr<IInterface> TCustomInstanciateur::InstancierInterface() {
  TObject* objet = Instancier();
  return Supports<IInterface>(objet);
}

KS_CLASSE_DEFINIE(TMetaInfo)
KS_CLASSE_DEFINIE(TMetaInfoClasse)
KS_CLASSE_DEFINIE(TListeMetaInfo)
KS_CLASSE_DEFINIE(TSingletonMetaInfo)
KS_CLASSE_DEFINIE(TCustomInstanciateur)

}  // namespace ks
