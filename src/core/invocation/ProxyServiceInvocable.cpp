/*
 * Turns calls on a service interface into bytes and bytes back into calls, using the parameter
 * descriptions of each method. On a calling side, a call on the hub reaches InvoquerDistant, which
 * marshals the caller's frame, hands the bytes to the invoker and copies the outputs back. On the
 * owning side, InvoquerViaProxy finds the proxy by GUID, opens the envelope and runs Invoquer,
 * which rebuilds the frame and calls the implementation. Both directions borrow a TEtatAppel from
 * a per-method slot and give it back only after success. A proxy built in code receives its
 * description in AfterConstruction, once the hub exists; a proxy read from a stream receives it at
 * the end of Deserialiser, after it has been merged with the local declaration if there is one.
 */
#include "core/invocation/ProxyServiceInvocable.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "core/objects/Exception.h"
#include "core/objects/Guid.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ProxyServiceInvocable, ServiceNonRecense, "Service non recensé %s")
KS_CHAINE_RESSOURCE(ProxyServiceInvocable, InvocationDistanteInterdite,
                    "L'invocation à distance n'est pas autorisée pour ce type de service")
KS_CHAINE_RESSOURCE(ProxyServiceInvocable, DescriptionIncompatible,
                    "La description reçue du service %s ne correspond pas à son interface")
KS_CHAINE_RESSOURCE(ProxyServiceInvocable, ImplementationSansService,
                    "L'implémentation du service %s ne répond pas à son interface")
KS_CHAINE_RESSOURCE(ProxyServiceInvocable, ParametresNonConsommes,
                    "Les paramètres de l'appel de la méthode %d du service %s ont des octets en trop")

namespace {

// The classes of serialisers that may stand, in a description from a peer,
// for a plain number of the same size (numbers bound to a table).
std::vector<const TClass*>& RacinesSerialisateursLies() {
  // A function-local static is built on first use, so another unit may register a root during its
  // own start-up whatever the order of static initialisation.
  static std::vector<const TClass*> racines;
  return racines;
}

// A class derived from a registered root counts as well as the root itself. A null serialiser, or
// one that is not a TObject, gives false.
bool SerialisateurLieProxy(ISerialisateurParametre* ASerialisateur) {
  auto* objet = dynamic_cast<TObject*>(ASerialisateur);
  if (!objet) return false;
  return std::any_of(RacinesSerialisateursLies().begin(), RacinesSerialisateursLies().end(),
                     [&](const TClass* r) { return objet->InheritsFrom(*r); });
}

// Declared ahead because the two functions call each other: a parameter holds a serialiser, and an
// array or record serialiser holds further parameters.
bool FusionnerParametreProxy(const TInfoParametreServiceInvocable* ALue, TInfoParametreServiceInvocable* ALocale);

// Whether the peer's serialiser ALu can stand for ALocale (same kind and
// sizes, elements and fields alike); the peer's serialisers bound to a table
// replace the plain numbers they stand for in the local description, and the
// records of their rows' own type.
bool FusionnerSerialisateurProxy(ISerialisateurParametre* ALu, TInfoParametreServiceInvocable& ALocale) {
  ISerialisateurParametre* local = ALocale.Serialisateur.get();
  // Two absent serialisers match; one absent and one present do not.
  if (!ALu || !local) return ALu == local;
  // The size is compared before the kind, so it also binds table-bound serialisers: one of 4 bytes
  // is refused where the local value takes 8.
  if (ALu->TailleMemoire() != local->TailleMemoire()) return false;
  auto* objetLu = dynamic_cast<TObject*>(ALu);
  auto* objetLocal = dynamic_cast<TObject*>(local);
  if (!objetLu || !objetLocal) return false;
  // The dynamic types must be identical, not merely related. The static_casts of objetLu further
  // down rely on this equality.
  if (typeid(*objetLu) != typeid(*objetLocal)) {
    if (!SerialisateurLieProxy(ALu)) return false;
    if (typeid(*objetLocal) != typeid(TSerialisateurParametreRaw)) {
      // A whole row stands only for a record of the row's own C++ type.
      auto* record = dynamic_cast<TSerialisateurParametreRecord*>(objetLocal);
      auto* rangee = dynamic_cast<ISerialisateurRangee*>(ALu);
      if (!record || !rangee || !record->TypeValeur() || rangee->TypeRangee() != record->TypeValeur()) return false;
    }
    // Only the local parameter is changed. The serialiser is shared by counted reference, so it
    // outlives the description it was read with, which Deserialiser drops after the merge.
    ALocale.Serialisateur = Ptr<ISerialisateurParametre>(ALu);
    return true;
  }
  if (auto* tableauLocal = dynamic_cast<TSerialisateurParametreTableau*>(objetLocal)) {
    auto* tableauLu = static_cast<TSerialisateurParametreTableau*>(objetLu);
    // Only fixed-size arrays have a length to compare.
    if (auto* fixe = dynamic_cast<TSerialisateurParametreTableauTailleFixe*>(objetLocal))
      if (fixe->NombreElements() != static_cast<TSerialisateurParametreTableauTailleFixe*>(objetLu)->NombreElements())
        return false;
    // The recursion works on the local element description itself, so a table-bound serialiser
    // nested in an array or a record is replaced where it stands.
    return FusionnerParametreProxy(tableauLu->InfoElements(), tableauLocal->InfoElements());
  }
  if (auto* recordLocal = dynamic_cast<TSerialisateurParametreRecord*>(objetLocal)) {
    const auto& champsLus = static_cast<TSerialisateurParametreRecord*>(objetLu)->InfoChamps();
    const auto& champsLocaux = recordLocal->InfoChamps();
    if (champsLus.Nombre() != champsLocaux.Nombre()) return false;
    for (int32_t i = 0; i < champsLocaux.Nombre(); ++i)
      if (!FusionnerParametreProxy(champsLus[i], champsLocaux[i])) return false;
  }
  return true;
}

bool FusionnerParametreProxy(const TInfoParametreServiceInvocable* ALue, TInfoParametreServiceInvocable* ALocale) {
  // The tests stop at the first failure: null descriptions are refused before they are read, and
  // offset and modes are compared before the call that may change ALocale.
  return ALue && ALocale && ALue->Offset == ALocale->Offset && ALue->Modes == ALocale->Modes &&
         FusionnerSerialisateurProxy(ALue->Serialisateur.get(), *ALocale);
}

// Whether a description read from a peer fits the interface's generated
// declaration, described in ALocale; if so, ALocale takes what the peer may
// set (special authorisations, serialisers bound to a table) and is the
// description the proxy works with: values are marshalled as the C++ types
// of the declaration, never as a peer says.
bool FusionnerDescriptionProxy(IInfoServiceInvocable* ALue, IInfoServiceInvocable* ALocale) {
  // With equal counts, every index of the loop is valid in both descriptions. A later mismatch can
  // leave ALocale partly merged, so the caller must drop it on false, as Deserialiser does by
  // throwing.
  if (ALue->GetNombreMethodes() != ALocale->GetNombreMethodes()) return false;
  for (int32_t i = 0; i < ALocale->GetNombreMethodes(); ++i) {
    const TInfoMethodeServiceInvocable* lue = ALue->GetInfoMethodeDIndice(i);
    TInfoMethodeServiceInvocable* locale = ALocale->GetInfoMethodeDIndice(i);
    // These values fix the frame layout that the generated code works with, so they must be equal
    // rather than merely compatible. The equal parameter counts also bound the loop below.
    if (lue->TaillePile != locale->TaillePile || lue->ResultatDansEax != locale->ResultatDansEax ||
        lue->OffsetInterface != locale->OffsetInterface || lue->NombreParametres() != locale->NombreParametres())
      return false;
    for (int32_t p = 0; p < locale->NombreParametres(); ++p)
      if (!FusionnerParametreProxy(lue->GetIEmeInfoParametre(p), locale->GetIEmeInfoParametre(p))) return false;
    locale->AutorisationsSpeciales = lue->AutorisationsSpeciales;
  }
  return true;
}

void VersOctetsProxy(TMemoryStream& AFlux, TByteDynArray& AOctets) {
  // Copies the whole stream from its first byte, whatever its current position.
  AOctets.assign(AFlux.Memory(), AFlux.Memory() + AFlux.Size());
}

// Bytes a kept call state may hold on to between calls (each of its
// buffers): a call with larger values frees its state rather than keep them.
constexpr std::size_t TailleMaximaleEtatAppelProxy = 64 * 1024;

}  // namespace

// One call's containers (one per parameter),
// neutral frame, stream with its formatter, and request and answer bytes.
// Values are reset from the last parameter to the first.
class TProxyGeneriqueServiceInvocable::TEtatAppel {
 public:
  // Members are initialised in declaration order, so Description is already set when Methode is
  // looked up through it. The argument has been moved from by then and can't be used for the
  // lookup.
  TEtatAppel(Ptr<IInfoServiceInvocable> ADescription, int32_t AIndice)
      : Description(std::move(ADescription)), Methode(*Description->GetInfoMethodeDIndice(AIndice)) {}
  // Everything made (once the state is held: what was made is freed on a failure).
  void Creer() {
    // Reserving first means that neither push_back below has to reallocate, so a container just
    // created can't be lost before it is recorded. The serialiser is stored before its container,
    // so the destructor finds a maker for each container even when Creer stops halfway.
    Conteneurs.reserve(std::size_t(Methode.NombreParametres()));
    Serialisateurs.reserve(std::size_t(Methode.NombreParametres()));
    for (int32_t i = 0; i < Methode.NombreParametres(); ++i) {
      Serialisateurs.push_back(Methode.GetIEmeInfoParametre(i)->Serialisateur);
      Conteneurs.push_back(Serialisateurs.back()->CreerConteneur(Methode.GetIEmeInfoParametre(i)->Nom));
    }
    Trame.assign(std::size_t(Methode.NombreEmplacementsTrame()), nullptr);
    // The unique_ptr covers the stream while the formatter is being built. It lets go only once
    // the formatter exists and owns the stream; releasing earlier would leak it if the
    // construction threw.
    auto flux = std::make_unique<TMemoryStream>();
    Formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux.get());
    Flux = flux.release();
  }
  TEtatAppel(const TEtatAppel&) = delete;
  TEtatAppel& operator=(const TEtatAppel&) = delete;
  // A call that failed: its values freed as the call owned them.
  ~TEtatAppel() {
    for (std::size_t i = Conteneurs.size(); i-- > 0;) Serialisateurs[i]->DetruireConteneur(Conteneurs[i], Liberer);
  }
  TConteneurParametre* operator[](int32_t AIndice) const { return Conteneurs[std::size_t(AIndice)]; }
  // Whether the description still has the serialisers that made the containers.
  bool AJour() const {
    // Compares identities, not contents. The references held in Serialisateurs keep the old
    // serialisers alive, so a new one can't reuse an old address and pass for it.
    for (std::size_t i = 0; i < Serialisateurs.size(); ++i)
      if (Methode.GetIEmeInfoParametre(int32_t(i))->Serialisateur.get() != Serialisateurs[i].get()) return false;
    return true;
  }

  // Ready for the next call; false when a buffer grew past the bound.
  bool Recycler() {
    for (std::size_t i = Conteneurs.size(); i-- > 0;) {
      // True means the container was reset and stays in use. Otherwise it is destroyed and made
      // again by the same serialiser.
      if (Serialisateurs[i]->RecyclerConteneur(Conteneurs[i], Liberer)) continue;
      // The slot is emptied before the replacement is made. If CreerConteneur threw with the old
      // pointer still there, the destructor would destroy that container a second time.
      Serialisateurs[i]->DetruireConteneur(std::exchange(Conteneurs[i], nullptr), Liberer);
      Conteneurs[i] = Serialisateurs[i]->CreerConteneur(Methode.GetIEmeInfoParametre(int32_t(i))->Nom);
    }
    // The frame and the formatter still refer to the call that just ended, to its value addresses
    // and its context; an idle state must carry neither into the next call.
    std::fill(Trame.begin(), Trame.end(), nullptr);
    Formateur->SetContexteSerialisation(nullptr);
    Flux->Clear();
    Flux->Seek(0, TSeekOrigin::soBeginning);
    Octets.clear();
    Reponse.clear();
    // Capacity is tested because clearing a vector keeps its memory. An answer of 100 KB leaves a
    // capacity above 65536 although its size is now 0, so the state is not kept; a capacity of
    // exactly 65536 still passes.
    return Flux->Capacite() <= TailleMaximaleEtatAppelProxy && Octets.capacity() <= TailleMaximaleEtatAppelProxy &&
           Reponse.capacity() <= TailleMaximaleEtatAppelProxy;
  }

  const Ptr<IInfoServiceInvocable> Description;  // keeps Methode alive
  const TInfoMethodeServiceInvocable& Methode;
  // Whether resetting or destroying a container also frees the value in it. PrendreEtatAppel sets
  // it for each call, so one kept state can serve both directions.
  bool Liberer = false;
  std::vector<Ptr<ISerialisateurParametre>> Serialisateurs;  // the makers of Conteneurs
  std::vector<TConteneurParametre*> Conteneurs;
  std::vector<void*> Trame;
  TMemoryStream* Flux = nullptr;  // owned by Formateur
  Detenu<TBinaryFormatter> Formateur;
  TByteDynArray Octets;
  TByteDynArray Reponse;
};

// Defined here because TEtatAppel is complete only in this unit; the header can then name the
// unique_ptr with a forward declaration alone.
void TProxyGeneriqueServiceInvocable::TLibererEtatAppel::operator()(TEtatAppel* AEtat) const { delete AEtat; }

TProxyGeneriqueServiceInvocable::TEtatAppelPtr TProxyGeneriqueServiceInvocable::PrendreEtatAppel(int32_t AIndice,
                                                                                              bool ALiberer) {
  TEtatAppelPtr etat;
  // The exchange takes the state and empties the slot in one step. A call to the same method made
  // from inside this one therefore finds nullptr and builds its own state.
  if (AIndice < FNombreEtatsAppel) etat.reset(FEtatsAppel[std::size_t(AIndice)].exchange(nullptr));
  // A serialiser replaced in the description since: the kept containers go.
  if (etat && !etat->AJour()) etat.reset();
  if (!etat) {
    // The state is owned before Creer runs, so a throw there goes through the destructor, which
    // frees the containers already made.
    etat.reset(new TEtatAppel(FDescription, AIndice));
    etat->Creer();
  }
  etat->Liberer = ALiberer;
  return etat;
}

void TProxyGeneriqueServiceInvocable::RendreEtatAppel(int32_t AIndice, TEtatAppelPtr AEtat) {
  // Recycling comes before the decision to keep, so the values are reset under this call's Liberer
  // either way.
  const bool garder = AEtat->Recycler();
  // A description replaced during the call makes this state obsolete: its slot now belongs to the
  // new description. On return, AEtat frees it.
  if (!garder || AIndice >= FNombreEtatsAppel || AEtat->Description != FDescription) return;
  TEtatAppel* libre = nullptr;
  // Stores the state only in an empty slot. If an outer call holds state A and an inner one gives
  // back B first, B stays in the slot and A is freed when the outer call ends. Ownership is
  // released only after the exchange succeeds; otherwise AEtat still deletes the state.
  if (FEtatsAppel[std::size_t(AIndice)].compare_exchange_strong(libre, AEtat.get())) (void)AEtat.release();
}

void TProxyGeneriqueServiceInvocable::LibererEtatsAppel() {
  // Reaches only idle states. One held by a running call is not in its slot and is dealt with by
  // RendreEtatAppel or by its unique_ptr.
  for (int32_t i = 0; i < FNombreEtatsAppel; ++i) delete FEtatsAppel[std::size_t(i)].exchange(nullptr);
  FEtatsAppel.reset();
  FNombreEtatsAppel = 0;
}

// --- TProxyServiceInvocable -----------------------------------------------------------

void TProxyServiceInvocable::SetImplementation(IInterface* AImplementation) {
  FImplementation = AImplementation;
  ChangerGenerationDescriptionsProxies();
}

void TProxyServiceInvocable::SetInvocateur(IInvocateurService* AInvocateur) {
  FInvocateur = AInvocateur;
  // The carrier's kind is asked when it is received, with no further effect.
  if (FInvocateur) (void)FInvocateur->EstInvocateurNotifications();
}

void TProxyServiceInvocable::Invoquer(int32_t, IInterface*, const TByteDynArray&, TByteDynArray&) {
  throw Exception(ProxyServiceInvocable_RS_InvocationDistanteInterdite());
}

void TProxyServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // Deserialiser reads these two fields in the same order; change both together.
  AFormateur->EcrireGUID(FGuidService);
  AFormateur->EcrireBoolean(FAsynchronePossible);
}

void TProxyServiceInvocable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // Both values are read into locals first, so a read that throws leaves the proxy's fields as
  // they were.
  TGUID guid;
  bool asynchrone = false;
  AFormateur->LireGUID(guid);
  AFormateur->LireBoolean(asynchrone);
  FGuidService = guid;
  FAsynchronePossible = asynchrone;
  ChangerGenerationDescriptionsProxies();
}

void TProxyServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Service"), [&] { AFormateur->EcrireGUID(FGuidService); });
  EcrireSectionTrace(AFormateur, QStringLiteral("AsynchronePossible"),
                     [&] { AFormateur->EcrireBoolean(FAsynchronePossible); });
}

// --- TConcentrateurServiceInvocable -----------------------------------------------------

void TConcentrateurServiceInvocable::Executer(int32_t AIndice, void* const* ATrame) {
  // Numbers 0 to 2 are the counting methods, which act on the local object and are left to the
  // base hub. Number 3, the first method of the service itself, and those after it go through the
  // invoker.
  if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
  FProxy->InvoquerDistant(AIndice, ATrame);
}

// --- TProxyGeneriqueServiceInvocable ---------------------------------------------------

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(bool AutoLiberation)
    : TProxyServiceInvocable(AutoLiberation) {}

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(Ptr<IInfoServiceInvocable> ADescription,
                                                                 bool AAsynchronePossible, uint32_t ATypesDeClient)
    : TProxyServiceInvocable(true) {
  // The GUID must be read before ADescription is moved into the field at the end. ADescription
  // must not be null.
  FGuidService = ADescription->GetGuidService();
  FAsynchronePossible = AAsynchronePossible;
  FTypesDeClient = ATypesDeClient;
  FDescription = std::move(ADescription);
}

void TProxyGeneriqueServiceInvocable::AfterConstruction() {
  TProxyServiceInvocable::AfterConstruction();
  FConcentrateur = NouveauDetenu<TConcentrateurServiceInvocable>(this);
  FConcentrateur->DefinirConteneur(AsIInterface(), false);
  // The constructor only parked the description, since the hub did not exist yet. It is taken out
  // and passed through SetDescription, which creates the slots and initialises the hub.
  if (FDescription) SetDescription(std::exchange(FDescription, nullptr));
}

void TProxyGeneriqueServiceInvocable::Destroy() {
  LibererEtatsAppel();
  FConcentrateur.reset();
  FDescription = nullptr;
  FImplementation = nullptr;
  FInvocateur = nullptr;
  TProxyServiceInvocable::Destroy();
}

void TProxyGeneriqueServiceInvocable::SetDescription(Ptr<IInfoServiceInvocable> ADescription) {
  // The old states and slots go first because the slot array is sized by the old description. With
  // a null description, no slots are made and the count stays 0.
  LibererEtatsAppel();
  FDescription = std::move(ADescription);
  ChangerGenerationDescriptionsProxies();
  if (FDescription && FDescription->GetNombreMethodes() > 0) {
    FNombreEtatsAppel = FDescription->GetNombreMethodes();
    // make_unique value-initialises the array, so every slot starts at nullptr and the first call
    // of each method builds its state.
    FEtatsAppel = std::make_unique<std::atomic<TEtatAppel*>[]>(std::size_t(FNombreEtatsAppel));
  }
  // Without generated code the hub stays empty: no callable interface, and
  // Invoquer refuses.
  if (FDescription && FConcentrateur && !FConcentrateur->Declaration() &&
      TrouverCodeInterface(FDescription->GetGuidService()))
    FConcentrateur->Initialiser(FDescription);
}

bool TProxyGeneriqueServiceInvocable::QueryInterface(const TGUID& IID, void*& Obj) {
  if (ChercherInterface<TProxyGeneriqueServiceInvocable, IAvecInfoServiceInvocable>(this, IID, Obj) ||
      TProxyServiceInvocable::QueryInterface(IID, Obj))
    return true;
  // The proxy answers for its own interfaces first and for the service GUID last, and only when
  // the hub has a declaration. Without one, the query fails with Obj null, like that of an unknown
  // interface.
  if (IID == FGuidService && FConcentrateur && FConcentrateur->Declaration())
    return FConcentrateur->QueryInterface(IID, Obj);
  Obj = nullptr;
  return false;
}

bool TProxyGeneriqueServiceInvocable::SansSortie() { return FDescription && FDescription->MethodesSansSortie(true); }

void TProxyGeneriqueServiceInvocable::Invoquer(int32_t AIndiceMethode, IInterface* AContexteSerialisation,
                                               const TByteDynArray& AParametres, TByteDynArray& AReponse) {
  const QString nomService = FDescription ? FDescription->GetNomService() : FGuidService.ToString();
  if (!FConcentrateur || !FConcentrateur->Declaration())
    throw Exception(Format(ConcentrateurDInterface_RS_InterfaceSansCode(), nomService));
  // A peer chooses the number: the counting methods and numbers beyond the
  // interface are refused before anything is read.
  if (AIndiceMethode < 3 || AIndiceMethode >= FDescription->GetNombreMethodes())
    throw EListError(Format(ConcentrateurDInterface_RS_MethodeHorsInterface(), AIndiceMethode, nomService));
  if (!FImplementation) throw Exception(Format(ProxyServiceInvocable_RS_ImplementationSansService(), nomService));
  void* cible = nullptr;
  if (FImplementation->QueryInterface(FGuidService, &cible) != S_OK || !cible)
    throw Exception(Format(ProxyServiceInvocable_RS_ImplementationSansService(), nomService));
  // The reference the query took: the implementation stays held by FImplementation.
  const Ptr<IInterface> implementation = FImplementation;
  implementation->_Release();

  // Keeps the proxy itself alive during the call, which may remove it from its list.
  const Ptr<IInterface> garde(AsIInterface());
  // Freed with the values it holds if anything below fails.
  TEtatAppelPtr etat = PrendreEtatAppel(AIndiceMethode, true);
  const TInfoMethodeServiceInvocable& methode = etat->Methode;
  void** trame = etat->Trame.data();
  trame[std::size_t(methode.IndiceTrameInterface())] = cible;

  TMemoryStream* flux = etat->Flux;
  TBinaryFormatter* formateur = etat->Formateur.get();
  formateur->SetContexteSerialisation(AContexteSerialisation);
  // Write takes a 32-bit length, so a larger size must be refused before the conversion below.
  if (AParametres.size() > std::size_t(INT32_MAX)) throw EReadError(Exception_RS_ErreurLectureFlux());
  if (!AParametres.empty()) flux->Write(AParametres.data(), int32_t(AParametres.size()));
  flux->Seek(0, TSeekOrigin::soBeginning);
  for (int32_t i = 0; i < methode.NombreParametres(); ++i) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (parametre->Modes.Contient(TypeModeParametre::mpEntrant))
      parametre->FormateurVersConteneurEx((*etat)[i], formateur, false);
    // Done for output-only parameters too: the method called needs the address of a container to
    // write its result into.
    parametre->SetAdresseValeurSurPile(trame, (*etat)[i]->AdresseValeur());
  }
  // Tested before the implementation runs, so a request of 12 bytes of which the inputs use 8 is
  // refused without any effect on the service.
  if (flux->Position() != flux->Size())
    throw EReadError(Format(ProxyServiceInvocable_RS_ParametresNonConsommes(), AIndiceMethode, nomService));

  FConcentrateur->Appeler(cible, AIndiceMethode, trame);

  // The same stream now serves for the answer; the request bytes must go first or they would be
  // sent back with it.
  flux->Clear();
  flux->Seek(0, TSeekOrigin::soBeginning);
  // InvoquerDistant reads the answer in this same descending order and with the same
  // RetourSurPlace argument; the two loops must change together. A parameter that is both input
  // and output takes part here as well as in the reading loop.
  for (int32_t i = methode.NombreParametres(); i-- > 0;) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (parametre->Modes.Contient(TypeModeParametre::mpSortant))
      parametre->ConteneurVersFormateurEx((*etat)[i], formateur, parametre->RetourSurPlace());
  }
  // The answer is copied out before the state is given back, because recycling empties the stream.
  VersOctetsProxy(*flux, AReponse);
  RendreEtatAppel(AIndiceMethode, std::move(etat));
}

void TProxyGeneriqueServiceInvocable::InvoquerDistant(int32_t AIndice, void* const* ATrame) {
  const Ptr<IInterface> garde(AsIInterface());
  // Belongs to the description that the state taken below also holds, so the reference stays valid
  // even if the proxy's description is replaced during the call.
  const TInfoMethodeServiceInvocable& methode = *FDescription->GetInfoMethodeDIndice(AIndice);
  const int32_t emplacements = methode.NombreEmplacementsTrame();
  if (!FInvocateur) throw Exception(Format(ProxyServiceInvocable_RS_ServiceNonRecense(), FGuidService.ToString()));
  Ptr<IInterface> contexte;
  FInvocateur->GetContexteSerialisation(contexte);

  // The values now belong to the caller's variables: nothing is released.
  TEtatAppelPtr etat = PrendreEtatAppel(AIndice, false);
  TMemoryStream* flux = etat->Flux;
  TBinaryFormatter* formateur = etat->Formateur.get();
  formateur->SetContexteSerialisation(contexte.get());
  for (int32_t i = 0; i < methode.NombreParametres(); ++i) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    // An output-only variable is not read: the caller need not have given it a value.
    if (!parametre->Modes.Contient(TypeModeParametre::mpEntrant)) continue;
    parametre->LireAutresParametresSurPileEx(ATrame, emplacements, (*etat)[i]);
    // The value goes from the caller's variable into the container, and the serialiser then writes
    // it from there. The container is needed because the parameter functions work on containers,
    // not on frames.
    parametre->CopierMemoireEx(parametre->GetAdresseValeurSurPile(ATrame), (*etat)[i]->AdresseValeur(), false);
    parametre->ConteneurVersFormateurEx((*etat)[i], formateur, false);
  }
  TByteDynArray& parametres = etat->Octets;
  VersOctetsProxy(*flux, parametres);
  TByteDynArray& reponse = etat->Reponse;
  // The slot of this method is empty while the invoker runs, so a nested call can't overwrite
  // these buffers. If the invoker throws, the unique_ptr frees the state and the next call builds
  // another.
  FInvocateur->Invoquer(FGuidService, AIndice, parametres, int32_t(methode.AutorisationsSpeciales),
                        FAsynchronePossible, reponse);

  flux->Clear();
  if (!reponse.empty()) flux->Write(reponse.data(), int32_t(reponse.size()));
  flux->Seek(0, TSeekOrigin::soBeginning);
  for (int32_t i = methode.NombreParametres(); i-- > 0;) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (!parametre->Modes.Contient(TypeModeParametre::mpSortant)) continue;
    parametre->FormateurVersConteneurEx((*etat)[i], formateur, parametre->RetourSurPlace());
    // The caller's variable takes over the value here. The state was taken with Liberer false, so
    // recycling the container does not free what the caller now holds.
    parametre->CopierMemoireEx((*etat)[i]->AdresseValeur(), parametre->GetAdresseValeurSurPile(ATrame), false);
    parametre->EcrireAutresParametresSurPileEx(ATrame, emplacements, (*etat)[i]);
  }
  RendreEtatAppel(AIndice, std::move(etat));
}

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TProxyServiceInvocable::Serialiser(AFormateur, AFormat);
  // Expects a description to be set, unlike SerialiserPourTrace, which leaves the section out when
  // there is none.
  FDescription->Serialiser(AFormateur, AFormat);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                   const TCustomFormatSerialisationClass& AFormat) {
  TProxyServiceInvocable::Deserialiser(AFormateur, AFormat);
  Ptr<TInfoServiceInvocable> description = Nouveau<TInfoServiceInvocable>();
  description->Deserialiser(AFormateur, AFormat);
  // The GUID is sent twice, in the base fields and in the description. Both must agree, because
  // the first one selects the generated code that the description is checked against.
  if (description->GetGuidService() != FGuidService)
    throw EReadError(Format(ProxyServiceInvocable_RS_DescriptionIncompatible(), FGuidService.ToString()));
  if (const TCodeInterface* code = TrouverCodeInterface(FGuidService)) {
    Ptr<TInfoServiceInvocableAuto> locale = Nouveau<TInfoServiceInvocableAuto>(code->Declaration);
    if (!FusionnerDescriptionProxy(description.get(), locale.get()))
      throw EReadError(Format(ProxyServiceInvocable_RS_DescriptionIncompatible(), description->GetNomService()));
    // The local description is installed, not the one read, which is released on return.
    SetDescription(locale);
    return;
  }
  SetDescription(description);
}

void TProxyGeneriqueServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                          const TCustomFormatSerialisationClass& AFormat) {
  TProxyServiceInvocable::SerialiserPourTrace(AFormateur, AFormat);
  if (FDescription)
    EcrireSectionTrace(AFormateur, QStringLiteral("Description"),
                       [&] { FDescription->SerialiserPourTrace(AFormateur, AFormat); });
}

// --- TProxyServiceLocal -----------------------------------------------------------------

TProxyServiceLocal::TProxyServiceLocal(const TGUID& AGuidService) : TProxyServiceInvocable(true) {
  FGuidService = AGuidService;
  // The list selects proxies by a bitwise AND: 0x80000000 with a client kind of 0x1 gives 0, so
  // this proxy is left out of the table for any mask without the top bit.
  FTypesDeClient = TypeDeClientAucunClient;
}

void TProxyServiceLocal::Invoquer(int32_t, IInterface*, const TByteDynArray&, TByteDynArray&) {
  throw Exception(ProxyServiceInvocable_RS_InvocationDistanteInterdite());
}

Ptr<IProxyServiceInvocable> LireProxy(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  return Supports<IProxyServiceInvocable>(AFormateur->LireObjetDerive(AFormat, TProxyServiceInvocable::Class()));
}

void AutoriserSerialisateurLie(const TClass& ARacine) {
  auto& racines = RacinesSerialisateursLies();
  // Registering the same root twice has no effect. Only its address is kept, so ARacine must stay
  // alive as long as descriptions may be read.
  if (std::find(racines.begin(), racines.end(), &ARacine) == racines.end()) racines.push_back(&ARacine);
}

// --- TListeProxiesServicesInvocables ------------------------------------------------------

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables()
    : FIdentifiantReseau(TQSFactoryGUID::CreateTGUID()) {}

Ptr<IProxyServiceInvocable> TListeProxiesServicesInvocables::GetProxy(const TGUID& AGuidService) const {
  const auto it = FParGuid.find(AGuidService);
  if (it == FParGuid.end())
    throw Exception(Format(ProxyServiceInvocable_RS_ServiceNonRecense(), AGuidService.ToString()));
  // The counted reference lets the caller go on using the proxy even if the list drops it
  // meanwhile.
  return Ptr<IProxyServiceInvocable>(it->second);
}

void TListeProxiesServicesInvocables::SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) {
  FGestionDonneesAnnexes = AGestion;
  ChangerGenerationDescriptionsProxies();
}

// FProxies owns the proxies and gives their order, while FParGuid holds plain pointers for the
// lookup. Each change must touch both, or the map would point to a freed proxy. Removing an
// unknown GUID changes nothing. Replacing B by D in A, B, C gives A, D, C.
void TListeProxiesServicesInvocables::SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy) {
  const auto it = FParGuid.find(AGuidService);
  if (it == FParGuid.end()) {
    if (!AProxy) return;
    ChangerGenerationDescriptionsProxies();
    FProxies.emplace_back(AProxy);
    FParGuid.emplace(AGuidService, AProxy);
    return;
  }
  const auto place = std::find_if(FProxies.begin(), FProxies.end(), [&](const auto& p) { return p.get() == it->second; });
  ChangerGenerationDescriptionsProxies();
  if (AProxy) {
    *place = AProxy;
    it->second = AProxy;
  } else {
    // The proxy may hold the last reference to whatever runs this: it goes last.
    const Ptr<IProxyServiceInvocable> retire = std::move(*place);
    FProxies.erase(place);
    FParGuid.erase(it);
  }
}

void TListeProxiesServicesInvocables::AjouterProxy(IProxyServiceInvocable* AProxy) {
  SetProxy(AProxy->GetGuidService(), AProxy);
}

void TListeProxiesServicesInvocables::Vider() {
  // The proxies are moved out and released only on return, when both containers are already empty.
  // Code run by their destruction therefore sees an empty list, not a half-cleared one.
  std::vector<Ptr<IProxyServiceInvocable>> retires = std::move(FProxies);
  FProxies.clear();
  FParGuid.clear();
  ChangerGenerationDescriptionsProxies();
}

std::vector<Ptr<IProxyServiceInvocable>> TListeProxiesServicesInvocables::TableauProxies(uint32_t ATypeDeClient) const {
  std::vector<Ptr<IProxyServiceInvocable>> tableau;
  for (const auto& proxy : FProxies)
    if (proxy->TypesDeClient() & ATypeDeClient) tableau.push_back(proxy);
  return tableau;
}

void TListeProxiesServicesInvocables::InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode,
                                                       TByteDynArray& AReponse, const TByteDynArray& ADonneesAnnexes,
                                                       const TByteDynArray& AParametres,
                                                       IInterface* AContexteSerialisation) {
  AReponse.clear();
  // Looked up before the envelope opens, so an unknown GUID throws without starting a transaction,
  // and with AReponse already empty.
  const Ptr<IProxyServiceInvocable> proxy = GetProxy(AGuidService);
  // Held locally so that the envelope that opened the transaction also closes it, even if the call
  // changes the list's envelope.
  const Ptr<IGestionDonneesAnnexes> enveloppe = FGestionDonneesAnnexes;
  Ptr<IInterface> transaction;
  if (enveloppe)
    enveloppe->OuvrirDonneesAnnexes(
        QByteArray(reinterpret_cast<const char*>(ADonneesAnnexes.data()), qsizetype(ADonneesAnnexes.size())),
        transaction);
  try {
    proxy->Invoquer(AIndiceMethode, AContexteSerialisation, AParametres, AReponse);
  } catch (...) {
    // Output bytes written before the failure are dropped, the transaction is closed with false,
    // and the same exception goes on to the caller.
    AReponse.clear();
    if (enveloppe) enveloppe->FermerDonneesAnnexes(transaction.get(), false);
    throw;
  }
  // Stands outside the try block, so a failure while closing with true does not lead to a second
  // close with false.
  if (enveloppe) enveloppe->FermerDonneesAnnexes(transaction.get(), true);
}

Ptr<IInterface> TListeProxiesServicesInvocables::ObjetService(const TGUID& AGuidService) const {
  const Ptr<IProxyServiceInvocable> proxy = GetProxy(AGuidService);
  Ptr<IInterface> implementation = proxy->GetImplementation();
  // The fallback to the proxy works for GetService because a generic proxy answers the service
  // GUID through its hub.
  return implementation ? implementation : Ptr<IInterface>(proxy);
}

void DeclarerMetaInfoProxies() {
  DeclarerMetaInfoInterface<IProxyServiceInvocable>();
  TProxyServiceInvocable::Class().DeclarerMetaInfoClasse();
  TProxyGeneriqueServiceInvocable::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TProxyServiceInvocable)
KS_CLASSE_DEFINIE(TConcentrateurServiceInvocable)
KS_CLASSE_DEFINIE(TProxyGeneriqueServiceInvocable)
KS_CLASSE_DEFINIE(TProxyServiceLocal)
KS_CLASSE_DEFINIE(TListeProxiesServicesInvocables)

}  // namespace ks
