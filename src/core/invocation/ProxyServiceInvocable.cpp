#include "core/invocation/ProxyServiceInvocable.h"

#include <algorithm>
#include <typeinfo>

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
  static std::vector<const TClass*> racines;
  return racines;
}

bool SerialisateurLieProxy(ISerialisateurParametre* ASerialisateur) {
  auto* objet = dynamic_cast<TObject*>(ASerialisateur);
  if (!objet) return false;
  return std::any_of(RacinesSerialisateursLies().begin(), RacinesSerialisateursLies().end(),
                     [&](const TClass* r) { return objet->InheritsFrom(*r); });
}

bool FusionnerParametreProxy(const TInfoParametreServiceInvocable* ALue, TInfoParametreServiceInvocable* ALocale);

// Whether the peer's serialiser ALu can stand for ALocale (same kind and
// sizes, elements and fields alike); the peer's serialisers bound to a table
// replace the plain numbers they stand for in the local description.
bool FusionnerSerialisateurProxy(ISerialisateurParametre* ALu, TInfoParametreServiceInvocable& ALocale) {
  ISerialisateurParametre* local = ALocale.Serialisateur.get();
  if (!ALu || !local) return ALu == local;
  if (ALu->TailleMemoire() != local->TailleMemoire()) return false;
  auto* objetLu = dynamic_cast<TObject*>(ALu);
  auto* objetLocal = dynamic_cast<TObject*>(local);
  if (!objetLu || !objetLocal) return false;
  if (typeid(*objetLu) != typeid(*objetLocal)) {
    if (typeid(*objetLocal) != typeid(TSerialisateurParametreRaw) || !SerialisateurLieProxy(ALu)) return false;
    ALocale.Serialisateur = Ptr<ISerialisateurParametre>(ALu);
    return true;
  }
  if (auto* tableauLocal = dynamic_cast<TSerialisateurParametreTableau*>(objetLocal)) {
    auto* tableauLu = static_cast<TSerialisateurParametreTableau*>(objetLu);
    if (auto* fixe = dynamic_cast<TSerialisateurParametreTableauTailleFixe*>(objetLocal))
      if (fixe->NombreElements() != static_cast<TSerialisateurParametreTableauTailleFixe*>(objetLu)->NombreElements())
        return false;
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
  return ALue && ALocale && ALue->Offset == ALocale->Offset && ALue->Modes == ALocale->Modes &&
         FusionnerSerialisateurProxy(ALue->Serialisateur.get(), *ALocale);
}

// Whether a description read from a peer fits the interface's generated
// declaration, described in ALocale; if so, ALocale takes what the peer may
// set (special authorisations, serialisers bound to a table) and is the
// description the proxy works with: values are marshalled as the C++ types
// of the declaration, never as a peer says.
bool FusionnerDescriptionProxy(IInfoServiceInvocable* ALue, IInfoServiceInvocable* ALocale) {
  if (ALue->GetNombreMethodes() != ALocale->GetNombreMethodes()) return false;
  for (int32_t i = 0; i < ALocale->GetNombreMethodes(); ++i) {
    const TInfoMethodeServiceInvocable* lue = ALue->GetInfoMethodeDIndice(i);
    TInfoMethodeServiceInvocable* locale = ALocale->GetInfoMethodeDIndice(i);
    if (lue->TaillePile != locale->TaillePile || lue->ResultatDansEax != locale->ResultatDansEax ||
        lue->OffsetInterface != locale->OffsetInterface || lue->NombreParametres() != locale->NombreParametres())
      return false;
    for (int32_t p = 0; p < locale->NombreParametres(); ++p)
      if (!FusionnerParametreProxy(lue->GetIEmeInfoParametre(p), locale->GetIEmeInfoParametre(p))) return false;
    locale->AutorisationsSpeciales = lue->AutorisationsSpeciales;
  }
  return true;
}

// A binary formatter of a call (UTF-8, the carrier's context) over AFlux, which it owns.
Detenu<TBinaryFormatter> FormateurAppelProxy(TMemoryStream* AFlux, IInterface* AContexte) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
  formateur->SetContexteSerialisation(AContexte);
  return formateur;
}

// The containers of one call, destroyed from the last to the first on every path.
class TConteneursAppelProxy {
 public:
  TConteneursAppelProxy(const TInfoMethodeServiceInvocable& AMethode, bool ALiberer)
      : FMethode(AMethode), FLiberer(ALiberer) {
    FConteneurs.reserve(std::size_t(AMethode.NombreParametres()));
  }
  TConteneursAppelProxy(const TConteneursAppelProxy&) = delete;
  TConteneursAppelProxy& operator=(const TConteneursAppelProxy&) = delete;
  ~TConteneursAppelProxy() {
    for (std::size_t i = FConteneurs.size(); i-- > 0;)
      FMethode.GetIEmeInfoParametre(int32_t(i))->DetruireConteneurEx(FConteneurs[i], FLiberer);
  }
  // One container per parameter, in order.
  void Creer() {
    for (int32_t i = 0; i < FMethode.NombreParametres(); ++i)
      FConteneurs.push_back(FMethode.GetIEmeInfoParametre(i)->CreerConteneurEx());
  }
  TConteneurParametre* operator[](int32_t AIndice) const { return FConteneurs[std::size_t(AIndice)]; }

 private:
  const TInfoMethodeServiceInvocable& FMethode;
  bool FLiberer;
  std::vector<TConteneurParametre*> FConteneurs;
};

void VersOctetsProxy(TMemoryStream& AFlux, TByteDynArray& AOctets) {
  AOctets.assign(AFlux.Memory(), AFlux.Memory() + AFlux.Size());
}

}  // namespace

// --- TProxyServiceInvocable -----------------------------------------------------------

void TProxyServiceInvocable::SetInvocateur(IInvocateurService* AInvocateur) {
  FInvocateur = AInvocateur;
  // The carrier's kind is asked when it is received, with no further effect.
  if (FInvocateur) (void)FInvocateur->EstInvocateurNotifications();
}

void TProxyServiceInvocable::Invoquer(int32_t, IInterface*, const TByteDynArray&, TByteDynArray&) {
  throw Exception(ProxyServiceInvocable_RS_InvocationDistanteInterdite());
}

void TProxyServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  AFormateur->EcrireGUID(FGuidService);
  AFormateur->EcrireBoolean(FAsynchronePossible);
}

void TProxyServiceInvocable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  TGUID guid;
  bool asynchrone = false;
  AFormateur->LireGUID(guid);
  AFormateur->LireBoolean(asynchrone);
  FGuidService = guid;
  FAsynchronePossible = asynchrone;
}

void TProxyServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Service"), [&] { AFormateur->EcrireGUID(FGuidService); });
  EcrireSectionTrace(AFormateur, QStringLiteral("AsynchronePossible"),
                     [&] { AFormateur->EcrireBoolean(FAsynchronePossible); });
}

// --- TConcentrateurServiceInvocable -----------------------------------------------------

void TConcentrateurServiceInvocable::Executer(int32_t AIndice, void* const* ATrame) {
  if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
  FProxy->InvoquerDistant(AIndice, ATrame);
}

// --- TProxyGeneriqueServiceInvocable ---------------------------------------------------

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(bool AutoLiberation)
    : TProxyServiceInvocable(AutoLiberation) {}

TProxyGeneriqueServiceInvocable::TProxyGeneriqueServiceInvocable(Ptr<IInfoServiceInvocable> ADescription,
                                                                 bool AAsynchronePossible, uint32_t ATypesDeClient)
    : TProxyServiceInvocable(true) {
  FGuidService = ADescription->GetGuidService();
  FAsynchronePossible = AAsynchronePossible;
  FTypesDeClient = ATypesDeClient;
  FDescription = std::move(ADescription);
}

void TProxyGeneriqueServiceInvocable::AfterConstruction() {
  TProxyServiceInvocable::AfterConstruction();
  FConcentrateur = NouveauDetenu<TConcentrateurServiceInvocable>(this);
  FConcentrateur->DefinirConteneur(AsIInterface(), false);
  if (FDescription) SetDescription(std::exchange(FDescription, nullptr));
}

void TProxyGeneriqueServiceInvocable::Destroy() {
  FConcentrateur.reset();
  FDescription = nullptr;
  FImplementation = nullptr;
  FInvocateur = nullptr;
  TProxyServiceInvocable::Destroy();
}

void TProxyGeneriqueServiceInvocable::SetDescription(Ptr<IInfoServiceInvocable> ADescription) {
  FDescription = std::move(ADescription);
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

  const Ptr<IInterface> garde(AsIInterface());
  const TInfoMethodeServiceInvocable& methode = *FDescription->GetInfoMethodeDIndice(AIndiceMethode);
  std::vector<void*> trame(std::size_t(methode.NombreEmplacementsTrame()), nullptr);
  trame[std::size_t(methode.IndiceTrameInterface())] = cible;

  TConteneursAppelProxy conteneurs(methode, true);
  conteneurs.Creer();
  auto* flux = new TMemoryStream(AParametres);
  Detenu<TBinaryFormatter> formateur = FormateurAppelProxy(flux, AContexteSerialisation);
  for (int32_t i = 0; i < methode.NombreParametres(); ++i) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (parametre->Modes.Contient(TypeModeParametre::mpEntrant))
      parametre->FormateurVersConteneurEx(conteneurs[i], formateur.get(), false);
    parametre->SetAdresseValeurSurPile(trame.data(), conteneurs[i]->AdresseValeur());
  }
  if (flux->Position() != flux->Size())
    throw EReadError(Format(ProxyServiceInvocable_RS_ParametresNonConsommes(), AIndiceMethode, nomService));

  FConcentrateur->Appeler(cible, AIndiceMethode, trame.data());

  flux->Clear();
  for (int32_t i = methode.NombreParametres(); i-- > 0;) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (parametre->Modes.Contient(TypeModeParametre::mpSortant))
      parametre->ConteneurVersFormateurEx(conteneurs[i], formateur.get(), parametre->RetourSurPlace());
  }
  VersOctetsProxy(*flux, AReponse);
}

void TProxyGeneriqueServiceInvocable::InvoquerDistant(int32_t AIndice, void* const* ATrame) {
  const Ptr<IInterface> garde(AsIInterface());
  const TInfoMethodeServiceInvocable& methode = *FDescription->GetInfoMethodeDIndice(AIndice);
  const int32_t emplacements = methode.NombreEmplacementsTrame();
  if (!FInvocateur) throw Exception(Format(ProxyServiceInvocable_RS_ServiceNonRecense(), FGuidService.ToString()));
  Ptr<IInterface> contexte;
  FInvocateur->GetContexteSerialisation(contexte);

  // The values now belong to the caller's variables: nothing is released.
  TConteneursAppelProxy conteneurs(methode, false);
  conteneurs.Creer();
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> formateur = FormateurAppelProxy(flux, contexte.get());
  for (int32_t i = 0; i < methode.NombreParametres(); ++i) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (!parametre->Modes.Contient(TypeModeParametre::mpEntrant)) continue;
    parametre->LireAutresParametresSurPileEx(ATrame, emplacements, conteneurs[i]);
    parametre->CopierMemoireEx(parametre->GetAdresseValeurSurPile(ATrame), conteneurs[i]->AdresseValeur(), false);
    parametre->ConteneurVersFormateurEx(conteneurs[i], formateur.get(), false);
  }
  TByteDynArray parametres;
  VersOctetsProxy(*flux, parametres);
  TByteDynArray reponse;
  FInvocateur->Invoquer(FGuidService, AIndice, parametres, int32_t(methode.AutorisationsSpeciales),
                        FAsynchronePossible, reponse);

  flux->Clear();
  if (!reponse.empty()) flux->Write(reponse.data(), int32_t(reponse.size()));
  flux->Seek(0, TSeekOrigin::soBeginning);
  for (int32_t i = methode.NombreParametres(); i-- > 0;) {
    const TInfoParametreServiceInvocable* parametre = methode.GetIEmeInfoParametre(i);
    if (!parametre->Modes.Contient(TypeModeParametre::mpSortant)) continue;
    parametre->FormateurVersConteneurEx(conteneurs[i], formateur.get(), parametre->RetourSurPlace());
    parametre->CopierMemoireEx(conteneurs[i]->AdresseValeur(), parametre->GetAdresseValeurSurPile(ATrame), false);
    parametre->EcrireAutresParametresSurPileEx(ATrame, emplacements, conteneurs[i]);
  }
}

void TProxyGeneriqueServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TProxyServiceInvocable::Serialiser(AFormateur, AFormat);
  FDescription->Serialiser(AFormateur, AFormat);
}

void TProxyGeneriqueServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                   const TCustomFormatSerialisationClass& AFormat) {
  TProxyServiceInvocable::Deserialiser(AFormateur, AFormat);
  Ptr<TInfoServiceInvocable> description = Nouveau<TInfoServiceInvocable>();
  description->Deserialiser(AFormateur, AFormat);
  if (description->GetGuidService() != FGuidService)
    throw EReadError(Format(ProxyServiceInvocable_RS_DescriptionIncompatible(), FGuidService.ToString()));
  if (const TCodeInterface* code = TrouverCodeInterface(FGuidService)) {
    Ptr<TInfoServiceInvocableAuto> locale = Nouveau<TInfoServiceInvocableAuto>(code->Declaration);
    if (!FusionnerDescriptionProxy(description.get(), locale.get()))
      throw EReadError(Format(ProxyServiceInvocable_RS_DescriptionIncompatible(), description->GetNomService()));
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
  if (std::find(racines.begin(), racines.end(), &ARacine) == racines.end()) racines.push_back(&ARacine);
}

// --- TListeProxiesServicesInvocables ------------------------------------------------------

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables()
    : FIdentifiantReseau(TQSFactoryGUID::CreateTGUID()) {}

Ptr<IProxyServiceInvocable> TListeProxiesServicesInvocables::GetProxy(const TGUID& AGuidService) const {
  const auto it = FParGuid.find(AGuidService);
  if (it == FParGuid.end())
    throw Exception(Format(ProxyServiceInvocable_RS_ServiceNonRecense(), AGuidService.ToString()));
  return Ptr<IProxyServiceInvocable>(it->second);
}

void TListeProxiesServicesInvocables::SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy) {
  const auto it = FParGuid.find(AGuidService);
  if (it == FParGuid.end()) {
    if (!AProxy) return;
    FProxies.emplace_back(AProxy);
    FParGuid.emplace(AGuidService, AProxy);
    return;
  }
  const auto place = std::find_if(FProxies.begin(), FProxies.end(), [&](const auto& p) { return p.get() == it->second; });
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
  std::vector<Ptr<IProxyServiceInvocable>> retires = std::move(FProxies);
  FProxies.clear();
  FParGuid.clear();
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
  const Ptr<IProxyServiceInvocable> proxy = GetProxy(AGuidService);
  const Ptr<IGestionDonneesAnnexes> enveloppe = FGestionDonneesAnnexes;
  Ptr<IInterface> transaction;
  if (enveloppe)
    enveloppe->OuvrirDonneesAnnexes(
        QByteArray(reinterpret_cast<const char*>(ADonneesAnnexes.data()), qsizetype(ADonneesAnnexes.size())),
        transaction);
  try {
    proxy->Invoquer(AIndiceMethode, AContexteSerialisation, AParametres, AReponse);
  } catch (...) {
    AReponse.clear();
    if (enveloppe) enveloppe->FermerDonneesAnnexes(transaction.get(), false);
    throw;
  }
  if (enveloppe) enveloppe->FermerDonneesAnnexes(transaction.get(), true);
}

Ptr<IInterface> TListeProxiesServicesInvocables::ObjetService(const TGUID& AGuidService) const {
  const Ptr<IProxyServiceInvocable> proxy = GetProxy(AGuidService);
  Ptr<IInterface> implementation = proxy->GetImplementation();
  return implementation ? implementation : Ptr<IInterface>(proxy);
}

void DeclarerMetaInfoProxies() {
  DeclarerMetaInfoInterface<IProxyServiceInvocable>();
  TProxyServiceInvocable::Class().DeclarerMetaInfoClasse();
  TProxyGeneriqueServiceInvocable::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks
