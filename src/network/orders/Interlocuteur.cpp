/*
 * Carries service calls between two programs as byte blocks. On the calling side InvoquerDistant
 * packs key, service, method index and parameters into a request, Transporter sends it as an
 * order, and ReponseDistante turns the answer into output bytes or throws the exception it holds.
 * On the called side TraiterRequeteDistante unpacks the request, InvoquerLocal routes it by key to
 * a proxy list or to the notification manager, and the result or exception is packed as the
 * answer. The network parties differ in which communicator they use and whom they address. The
 * server party also fetches its proxy list on first use and drops it on disconnection.
 */
#include "network/orders/Interlocuteur.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/services/GestionProxies.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "network/orders/OrdreInvocationService.h"

namespace ks {

KS_CHAINE_RESSOURCE(Interlocuteur, EnvoiSurConnexionClose, "Tentative d'envoi sur connexion close")
KS_CHAINE_RESSOURCE(Interlocuteur, RequeteFormatIncorrect,
                    "La requête provenant du processus distant a un format incorrect")
KS_CHAINE_RESSOURCE(Interlocuteur, ReponseFormatIncorrect, "La réponse du processus distant a un format incorrect")
KS_CHAINE_RESSOURCE(Interlocuteur, ListeProxiesNonRecensee, "Liste proxies non recensée %s")

namespace interlocuteur {

// Request layout: key at 0, service at 16, method index at 32, parameter size at 36, annex size at
// 40, which makes 44 bytes. The parameters follow, then the annexes. Writer and readers use these
// offsets as literals, so they must change together.
constexpr std::size_t TailleEnteteRequete = 44;
// Answer layout: data size in bytes 0 to 3, kind in byte 4, then three zero bytes.
constexpr std::size_t TailleEnteteReponse = 8;
// The kind tells the reader whether the data are the method's outputs or a serialised exception.
// Other values are refused by ReponseDistante.
constexpr uint8_t GenreReponseSorties = 0;
constexpr uint8_t GenreReponseException = 1;

// Takes exactly 16 bytes: the three integers are put in little-endian order whatever the machine,
// and the last eight bytes are copied as they are. LireGuidBloc must mirror it.
void EcrireGuidBloc(uint8_t* ADestination, const TGUID& AGuid) {
  qToLittleEndian(AGuid.D1, ADestination);
  qToLittleEndian(AGuid.D2, ADestination + 4);
  qToLittleEndian(AGuid.D3, ADestination + 6);
  std::memcpy(ADestination + 8, AGuid.D4, 8);
}

TGUID LireGuidBloc(const uint8_t* ASource) {
  TGUID g;
  g.D1 = qFromLittleEndian<uint32_t>(ASource);
  g.D2 = qFromLittleEndian<uint16_t>(ASource + 4);
  g.D3 = qFromLittleEndian<uint16_t>(ASource + 6);
  std::memcpy(g.D4, ASource + 8, 8);
  return g;
}

// Four bytes, lowest first: 300 is written 2C 01 00 00. The destination needs no alignment, which
// matters since the blocks are plain byte arrays.
void EcrireEntierBloc(uint8_t* ADestination, uint32_t AValeur) { qToLittleEndian(AValeur, ADestination); }

uint32_t LireEntierBloc(const uint8_t* ASource) { return qFromLittleEndian<uint32_t>(ASource); }

// The bytes of an exception as an object of the binary formatter.
TByteDynArray OctetsException(EExceptionSerialisable& AException, IInterface* AContexte) {
  // The stream is declared before the formatter that writes into it, so it outlives it.
  // LireException has to create its formatter with the same encoding and flag, or the bytes would
  // not read back.
  TMemoryStream flux;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->SetContexteSerialisation(AContexte);
  formateur->EcrireInstance(&AException, TFSTout::Class());
  return flux.Contenu();
}

// Whether the class registered under ANom is a serialisable exception.
bool NomExceptionSerialisable(const QString& ANom) {
  // The lock is held until the return, so it covers both the lookup and the use of the class
  // found.
  TVerrouMetaInfo verrou;
  // A name that is unknown, or that belongs to something other than a class, gives a null pointer
  // here and so the answer false.
  Ptr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(TSingletonMetaInfo::GetMetaInfoParNom(ANom));
  return meta && meta->GetClasse() && meta->GetClasse()->InheritsFrom(&EExceptionSerialisable::Class());
}

// The exception written in ADonnees; nil when they hold none that can be
// read. The name is checked before anything is made: only a serialisable
// exception is created from a peer's bytes.
std::unique_ptr<EExceptionSerialisable> LireException(const TByteDynArray& ADonnees, IInterface* AContexte) {
  TMemoryStream flux(ADonnees);
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
  formateur->SetContexteSerialisation(AContexte);
  try {
    QString nom;
    // The class name is the first string of a written instance, so it can be read alone before an
    // object exists.
    formateur->LireString(nom);
    if (!NomExceptionSerialisable(nom)) return nullptr;
    // LireInstance reads the name again itself, so the stream must go back to its start.
    flux.SetPosition(0);
    TObject* objet = formateur->LireInstance(TFSTout::Class());
    std::unique_ptr<EExceptionSerialisable> exception(dynamic_cast<EExceptionSerialisable*>(objet));
    // When the cast fails the unique_ptr is empty and owns nothing, so the object read has to be
    // released by hand.
    if (!exception) LibererObjet(objet);
    return ExceptionRecueSansArret(std::move(exception));
  } catch (const Exception&) {
    // A damaged block is reported as nil, not as the formatter's own error; ReponseDistante turns
    // nil into its format exception.
    return nullptr;
  }
}

}  // namespace interlocuteur

// ---------------------------------------------------------------------------

TInterlocuteur::TInterlocuteur(uint32_t AIdentifiant) : TObjetInterfacable(true), FIdentifiant(AIdentifiant) {}

// Lets go of the notification manager, the party's own list, the registered lists and the context
// before the base class finishes the destruction.
void TInterlocuteur::Destroy() {
  FGestionnaireInvocateursMultiplesCS.reset();
  FListeProxies.reset();
  FListesProxies.clear();
  FContexteSerialisation = nullptr;
  TObjetInterfacable::Destroy();
}

// Registers a list under its network identifier, the key that requests then carry. A nil list is
// ignored. A second list with the same identifier raises EListError and the first one stays in
// place, because emplace does not overwrite.
void TInterlocuteur::AjouterListeProxies(TListeProxiesServicesInvocables* AListe) {
  if (!AListe) return;
  if (!FListesProxies.emplace(AListe->IdentifiantReseau(), AListe).second)
    throw EListError(Exception_RS_DoublonsNonAutorises());
}

// Removal goes by network identifier; one that is not registered is ignored.
void TInterlocuteur::RetirerListeProxies(TListeProxiesServicesInvocables* AListe) {
  if (!AListe) return;
  FListesProxies.erase(AListe->IdentifiantReseau());
}

// Runs a call on this side, choosing the target by key. An unknown key raises an exception naming
// it, which TraiterRequeteDistante sends back to the caller like a failure of the service itself.
void TInterlocuteur::InvoquerLocal(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                                   const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                                   int32_t AIndiceMethode) {
  const auto nonRecensee = [&AClef] {
    return Exception(Format(Interlocuteur_RS_ListeProxiesNonRecensee(), AClef.ToString()));
  };
  if (AClef == ClefInvocateursMultiples) {
    // The notifications: the manager unmarshals them for its listeners.
    if (!FGestionnaireInvocateursMultiplesCS) throw nonRecensee();
    // On this route the annexes and the serialisation context are not passed on; only the list
    // route below uses them.
    FGestionnaireInvocateursMultiplesCS->InvoquerViaProxy(AGuidService, AIndiceMethode, AReponse, AParametres);
    return;
  }
  TListeProxiesServicesInvocables* liste = ListeLocaleDeClef(AClef);
  if (!liste) throw nonRecensee();
  liste->InvoquerViaProxy(AGuidService, AIndiceMethode, AReponse, ADonneesAnnexes, AParametres,
                          FContexteSerialisation.get());
}

// The server key gives the party's own list, which is nil until it has been set or fetched. Other
// keys are looked up among the registered lists. Nil means that the key is not served here.
TListeProxiesServicesInvocables* TInterlocuteur::ListeLocaleDeClef(const TGUID& AClef) {
  // The list this side holds (a call from the other side fetches nothing).
  if (AClef == ClefListeProxiesServeur) return FListeProxies.get();
  // The notification key has no list: InvoquerLocal handles it before coming here, and
  // AutorisationsAppelLocal answers false for it.
  if (AClef == ClefInvocateursMultiples) return nullptr;
  const auto it = FListesProxies.find(AClef);
  return it == FListesProxies.end() ? nullptr : it->second;
}

// Tells which special authorisations a method declares without calling it. False means that the
// method could not be found; true with 0 means that it was found and declares none, so a caller
// must look at both.
bool TInterlocuteur::AutorisationsAppelLocal(const TGUID& AClef, const TGUID& AGuidService, int32_t AIndiceMethode,
                                             uint32_t& AAutorisations) {
  // Set first, so that the early returns below all leave 0 and not a stale value.
  AAutorisations = 0;
  TListeProxiesServicesInvocables* liste = ListeLocaleDeClef(AClef);
  // The registration is checked before GetProxy, which is therefore asked just for services the
  // list knows.
  if (!liste || !liste->ProxyRecense(AGuidService)) return false;
  Ptr<IAvecInfoServiceInvocable> avecInfo = Supports<IAvecInfoServiceInvocable>(liste->GetProxy(AGuidService).get());
  Ptr<IInfoServiceInvocable> info = avecInfo ? avecInfo->GetInfoServiceInvocable() : nullptr;
  // The index comes from the wire as 32 bits and may be negative once signed: FFFFFFFF is -1. With
  // three methods, 0 to 2 are accepted.
  if (!info || AIndiceMethode < 0 || AIndiceMethode >= info->GetNombreMethodes()) return false;
  AAutorisations = info->GetInfoMethodeDIndice(AIndiceMethode)->AutorisationsSpeciales;
  return true;
}

// ---------------------------------------------------------------------------

void TInterlocuteurDistant::ConstruireRequete(const TGUID& AClef, const TGUID& AGuidService, int32_t AIndiceMethode,
                                              TByteDynArray& AParametres, TByteDynArray& ADonneesAnnexes,
                                              TByteDynArray& ARequete) {
  using namespace interlocuteur;
  // The block gets its final size at once, so the writes below stay inside it. With 10 parameter
  // bytes and 6 annex bytes it has 60: parameters from 44, annexes from 54.
  ARequete.assign(TailleEnteteRequete + AParametres.size() + ADonneesAnnexes.size(), 0);
  uint8_t* p = ARequete.data();
  EcrireGuidBloc(p, AClef);
  EcrireGuidBloc(p + 16, AGuidService);
  EcrireEntierBloc(p + 32, uint32_t(AIndiceMethode));
  EcrireEntierBloc(p + 36, uint32_t(AParametres.size()));
  EcrireEntierBloc(p + 40, uint32_t(ADonneesAnnexes.size()));
  std::copy(AParametres.begin(), AParametres.end(), p + TailleEnteteRequete);
  std::copy(ADonneesAnnexes.begin(), ADonneesAnnexes.end(), p + TailleEnteteRequete + AParametres.size());
  // The caller's blocks are released once copied.
  TByteDynArray().swap(AParametres);
  TByteDynArray().swap(ADonneesAnnexes);
}

// Checks the block and reads its header without copying the contents. The output arguments are
// written only after both size checks, so a refused block leaves them untouched.
bool TInterlocuteurDistant::LireEnteteRequete(const TByteDynArray& ARequete, TGUID& AClef, TGUID& AGuidService,
                                              int32_t& AIndiceMethode) {
  using namespace interlocuteur;
  // Must come first: the lengths at 36 and 40 can be read only if the whole header is there.
  if (ARequete.size() < TailleEnteteRequete) return false;
  const uint8_t* p = ARequete.data();
  // Unsigned lengths added on 64 bits: no pair of lengths can wrap round
  // to the block's size.
  const uint64_t tailleParametres = LireEntierBloc(p + 36);
  const uint64_t tailleAnnexes = LireEntierBloc(p + 40);
  // The sizes must match exactly, with neither missing nor trailing bytes: for 10 and 6 announced,
  // 60 bytes pass while 59 and 61 do not. Lengths of FFFFFFFF and 1 would add up to 0 on 32 bits
  // and let a bare header through.
  if (uint64_t(ARequete.size()) != TailleEnteteRequete + tailleParametres + tailleAnnexes) return false;
  AClef = LireGuidBloc(p);
  AGuidService = LireGuidBloc(p + 16);
  AIndiceMethode = int32_t(LireEntierBloc(p + 32));
  return true;
}

bool TInterlocuteurDistant::LireRequete(const TByteDynArray& ARequete, TGUID& AClef, TGUID& AGuidService,
                                        int32_t& AIndiceMethode, TByteDynArray& AParametres,
                                        TByteDynArray& ADonneesAnnexes) {
  using namespace interlocuteur;
  TGUID clef;
  TGUID service;
  int32_t methode = 0;
  if (!LireEnteteRequete(ARequete, clef, service, methode)) return false;
  AClef = clef;
  AGuidService = service;
  AIndiceMethode = methode;
  // The header check has already proved that the two lengths fill the block, so the iterators
  // below stay in range and the annexes can simply run to the end.
  const uint64_t tailleParametres = LireEntierBloc(ARequete.data() + 36);
  const auto debutParametres = ARequete.begin() + std::ptrdiff_t(TailleEnteteRequete);
  const auto debutAnnexes = debutParametres + std::ptrdiff_t(tailleParametres);
  AParametres.assign(debutParametres, debutAnnexes);
  ADonneesAnnexes.assign(debutAnnexes, ARequete.end());
  return true;
}

// Three output bytes give an answer of 11: 03 00 00 00, kind 0, three zeros, then the data. For an
// exception byte 4 is 1 and the data are its serialised form.
void TInterlocuteurDistant::ConstruireReponse(const TByteDynArray& ADonnees, bool AException, TByteDynArray& AReponse) {
  using namespace interlocuteur;
  // The header, then the bytes appended (not zeroed first: an answer may weigh kilobytes).
  AReponse.clear();
  AReponse.reserve(TailleEnteteReponse + ADonnees.size());
  AReponse.assign(TailleEnteteReponse, 0);
  EcrireEntierBloc(AReponse.data(), uint32_t(ADonnees.size()));
  AReponse[4] = AException ? GenreReponseException : GenreReponseSorties;
  AReponse.insert(AReponse.end(), ADonnees.begin(), ADonnees.end());
}

// Accepts an answer only if header, kind and size agree. ADonnees is written for outputs alone;
// for an exception the method does not return normally.
void TInterlocuteurDistant::ReponseDistante(const TByteDynArray& AReponse, IInterface* AContexte,
                                            TByteDynArray& ADonnees) {
  using namespace interlocuteur;
  const auto formatIncorrect = [] { return Exception(Interlocuteur_RS_ReponseFormatIncorrect()); };
  // Checked before byte 4 and the size field are read, since a shorter block does not contain
  // them.
  if (AReponse.size() < TailleEnteteReponse) throw formatIncorrect();
  const uint8_t genre = AReponse[4];
  if (genre != GenreReponseSorties && genre != GenreReponseException) throw formatIncorrect();
  if (uint64_t(AReponse.size()) != TailleEnteteReponse + uint64_t(LireEntierBloc(AReponse.data())))
    throw formatIncorrect();
  TByteDynArray donnees(AReponse.begin() + std::ptrdiff_t(TailleEnteteReponse), AReponse.end());
  if (genre == GenreReponseSorties) {
    ADonnees = std::move(donnees);
    return;
  }
  std::unique_ptr<EExceptionSerialisable> exception = LireException(donnees, AContexte);
  // An exception that cannot be read still means that the call failed, so it becomes a format
  // error and is not passed over as a success.
  if (!exception) throw formatIncorrect();
  // The remote exception goes on from here in the caller's thread of control, so a remote call
  // fails much as a local one would.
  DeclencherExceptionLue(std::move(exception));
}

// Makes one call to the other side. AParametres and ADonneesAnnexes are emptied on the way by
// ConstruireRequete, so a caller that wants to repeat the call must keep its own copies.
void TInterlocuteurDistant::InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                                            bool AAsynchrone, int32_t AAutorisations, TByteDynArray& ADonneesAnnexes,
                                            TByteDynArray& AParametres, int32_t AIndiceMethode) {
  AReponse.clear();
  TByteDynArray requete;
  ConstruireRequete(AClef, AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes, requete);
  TByteDynArray reponse;
  Transporter(requete, AAutorisations, reponse, AAsynchrone);
  // An asynchronous call has no answer to read: an empty block would fail the size check of
  // ReponseDistante. AReponse stays empty.
  if (AAsynchrone) return;
  ReponseDistante(reponse, FContexteSerialisation.get(), AReponse);
}

// Serves one request. A malformed block throws to the caller of this method and gives no answer,
// whereas an exception raised by the service itself is packed into the answer.
void TInterlocuteurDistant::TraiterRequeteDistante(TByteDynArray& ARequete, TByteDynArray& AReponse) {
  AReponse.clear();
  TGUID clef;
  TGUID service;
  int32_t indiceMethode = 0;
  TByteDynArray parametres;
  TByteDynArray annexes;
  if (!LireRequete(ARequete, clef, service, indiceMethode, parametres, annexes))
    throw Exception(Interlocuteur_RS_RequeteFormatIncorrect());
  // The contents were copied by LireRequete, so the block's memory is given back before the
  // service runs, which may take long. clear() would keep the capacity. The caller finds ARequete
  // empty.
  TByteDynArray().swap(ARequete);
  bool exception = false;
  TByteDynArray donnees;
  try {
    InvoquerLocal(clef, service, donnees, annexes, parametres, indiceMethode);
  } catch (Exception& e) {
    // The server must stop: no answer, the exception goes on.
    if (Supports<IArretServeurNecessaire>(static_cast<TObject*>(&e))) throw;
    exception = true;
    // An exception that can be serialised travels under its own class, which the other side can
    // then create again if it knows it.
    if (auto* serialisable = dynamic_cast<EExceptionSerialisable*>(&e)) {
      donnees = interlocuteur::OctetsException(*serialisable, FContexteSerialisation.get());
    } else {
      // Other exceptions are replaced by a plain serialisable one that keeps the message and loses
      // the class. The reader refuses names that are not serialisable exceptions, so sending the
      // original would end as a format error.
      EExceptionSerialisable remplacement(e.Message());
      donnees = interlocuteur::OctetsException(remplacement, FContexteSerialisation.get());
    }
  }
  ConstruireReponse(donnees, exception, AReponse);
}

// ---------------------------------------------------------------------------

TInterlocuteurReseau::TInterlocuteurReseau(uint32_t AIdentifiant, uint8_t AProtocole)
    : TInterlocuteurDistant(AIdentifiant), FProtocole(AProtocole) {}

// The state is asked of the communicator at each call and not kept. No communicator, or a protocol
// other than the two below, counts as inactive.
bool TInterlocuteurReseau::Actif() {
  Ptr<ICommuniquantReseau> communiquant;
  Communiquant(communiquant);
  if (!communiquant) return false;
  switch (FProtocole) {
    case ProtocoleUdp:
      return communiquant->UdpActif();
    case ProtocoleTcp:
      return communiquant->TcpActif();
    default:
      return false;
  }
}

// Sends the request as an order and brings back its answer block. Failures of the sending leave as
// exceptions, whereas Envoyer reports them as a result object.
void TInterlocuteurReseau::Transporter(TByteDynArray& ARequete, int32_t AAutorisations, TByteDynArray& AReponse,
                                       bool AAsynchrone) {
  AReponse.clear();
  Detenu<TOrdreInvocationService> ordre =
      NouveauDetenu<TOrdreInvocationService>(static_cast<IInterlocuteur*>(this), ARequete);
  // Set before the order leaves, so that it already knows whether an answer will come.
  ordre->SetReponseAttendue(!AAsynchrone);
  Ptr<IResultat> resultat;
  ordre->Envoyer(AAsynchrone ? TComportementAsynchrone::Class() : TComportementSynchrone::Class(), AAutorisations,
                 resultat);
  // A result that is not nil means failure. Throwing here also keeps the line below from taking an
  // answer block from an order that failed.
  if (resultat) DeclencherExceptionLue(resultat->CreerException());
  if (!AAsynchrone) ordre->PrendreBlocReponse(AReponse);
}

// Common path of both ways of sending. Nil is success. A missing or closed connection is returned
// as an error object, not thrown, so callers must look at the result.
Ptr<IResultat> TInterlocuteurReseau::Envoyer(TOrdreReseau* AOrdre, int32_t AAutorisations, bool ASynchrone) {
  Ptr<ICommuniquantReseau> communiquant;
  Communiquant(communiquant);
  if (!communiquant || !communiquant->TcpActif()) return Nouveau<TErreur>(Interlocuteur_RS_EnvoiSurConnexionClose());
  TypeInfosEchange infos;
  // The derived class decides the recipients: a single connection, or a group chosen from the
  // authorisations.
  InfosEchange(AAutorisations, infos);
  Ptr<IResultat> resultat;
  if (ASynchrone)
    communiquant->EnvoyerOrdreSynchrone(FProtocole, infos, resultat, AAutorisations, AOrdre);
  else
    communiquant->EnvoyerOrdreAsynchrone(FProtocole, infos, resultat, AAutorisations, AOrdre);
  return resultat;
}

Ptr<IResultat> TInterlocuteurReseau::EnvoyerSynchrone(TOrdreReseau* AOrdre, int32_t AAutorisations) {
  return Envoyer(AOrdre, AAutorisations, true);
}

Ptr<IResultat> TInterlocuteurReseau::EnvoyerAsynchrone(TOrdreReseau* AOrdre, int32_t AAutorisations) {
  return Envoyer(AOrdre, AAutorisations, false);
}

// ---------------------------------------------------------------------------

TInterlocuteurClient::TInterlocuteurClient(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant,
                                           uint8_t AProtocole)
    : TInterlocuteurReseau(AIdentifiant, AProtocole), FCommuniquant(ACommuniquant) {}

// The communicator is let go before the base class destruction, after which the party can no
// longer send.
void TInterlocuteurClient::Destroy() {
  FCommuniquant = nullptr;
  TInterlocuteurReseau::Destroy();
}

TInterlocuteurClientUnique::TInterlocuteurClientUnique(uint32_t AIdentifiant, int32_t AIdentConnexion,
                                                       uint8_t AProtocole, ICommuniquantReseau* ACommuniquant)
    : TInterlocuteurClient(AIdentifiant, ACommuniquant, AProtocole), FIdentConnexion(AIdentConnexion) {}

// The recipient is fixed at creation, so the authorisations do not change it.
void TInterlocuteurClientUnique::InfosEchange(int32_t, TypeInfosEchange& AInfos) {
  AInfos = {FIdentConnexion, TypeGenreEchange::GE_Unique};
}

void CreerInterlocuteurClientUnique(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant, uint8_t AProtocole,
                                    Ptr<IInterlocuteur>& AInterlocuteur, int32_t AIdentConnexion) {
  AInterlocuteur = Nouveau<TInterlocuteurClientUnique>(AIdentifiant, AIdentConnexion, AProtocole, ACommuniquant);
}

TInterlocuteurDiffusionTCP::TInterlocuteurDiffusionTCP(
    uint32_t AIdentifiant, std::unique_ptr<TGestionnaireInvocateursMultiplesCS> AGestionnaireCS,
    std::unique_ptr<TListeProxiesServicesInvocables> AListeServeur, ICommuniquantReseau* ACommuniquant)
    : TInterlocuteurClient(AIdentifiant, ACommuniquant, ProtocoleTcp) {
  // The broadcast party owns both objects from here on. With FListeProxies set at once, calls
  // carrying the server key can be answered without fetching a list.
  FListeProxies = std::move(AListeServeur);
  FGestionnaireInvocateursMultiplesCS = std::move(AGestionnaireCS);
}

// Chooses the recipients of a broadcast from bits of the authorisations. The tests run in the
// order 32, 64, 512, 128 and the first match wins, so their order matters: 192 (128 + 64) gives
// GE_TousLogues and 640 (512 + 128) gives GE_TousDuruvOvoLoguesEnService. With none of these bits
// it is GE_TousConnectes.
void TInterlocuteurDiffusionTCP::InfosEchange(int32_t AAutorisations, TypeInfosEchange& AInfos) {
  const auto present = [AAutorisations](int32_t AValeur) { return (AAutorisations & AValeur) != 0; };
  // A broadcast names no single connection; the group in Genre decides.
  AInfos.IdentConnexion = 0;
  if (present(32))
    AInfos.Genre = TypeGenreEchange::GE_TousConnectes;
  else if (present(64))
    AInfos.Genre = TypeGenreEchange::GE_TousLogues;
  else if (present(512))
    AInfos.Genre = TypeGenreEchange::GE_TousDuruvOvoLoguesEnService;
  else if (present(128))
    AInfos.Genre = TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee;
  else
    AInfos.Genre = TypeGenreEchange::GE_TousConnectes;
}

// Both unique_ptr are taken by value and moved on: the caller gives them up.
void CreerInterlocuteurDiffusionTcp(uint32_t AIdentifiant, ICommuniquantReseau* ACommuniquant,
                                    std::unique_ptr<TListeProxiesServicesInvocables> AListeServeur,
                                    Ptr<IInterlocuteur>& AInterlocuteur,
                                    std::unique_ptr<TGestionnaireInvocateursMultiplesCS> AGestionnaireCS) {
  AInterlocuteur = Nouveau<TInterlocuteurDiffusionTCP>(AIdentifiant, std::move(AGestionnaireCS),
                                                       std::move(AListeServeur), ACommuniquant);
}

// ---------------------------------------------------------------------------

TInterlocuteurServeur::TInterlocuteurServeur(uint32_t AIdentifiant, int32_t AGenreInvocateur, int32_t ADernier,
                                             std::span<ICommuniquantReseau* const> ACommuniquants)
    : TInterlocuteurReseau(AIdentifiant, ProtocoleTcp), FGenreInvocateur(AGenreInvocateur) {
  // ADernier is the last index to take, included, and is capped by the span: 2 with five
  // communicators takes three, 9 with two takes two. A negative value takes none and is tested
  // before the conversion to unsigned, where -5 would become huge.
  const std::size_t nombre = ADernier < 0 ? 0 : std::min(ACommuniquants.size(), std::size_t(ADernier) + 1);
  // Nil entries are skipped here, which is why Abonner and Communiquant can use the elements
  // without testing them. The order is kept, as it decides which communicator is preferred.
  for (std::size_t i = 0; i < nombre; ++i)
    if (ACommuniquants[i]) FCommuniquants.emplace_back(ACommuniquants[i]);
  FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
}

// Adds or removes the two event handlers on the communicators that have an event manager. Both
// branches use the same method and object pairs, so that Enlever finds what Ajouter put in.
void TInterlocuteurServeur::Abonner(bool AAbonner) {
  const auto deconnexion = Methode<&TInterlocuteurServeur::SurDeconnexionServeur>(this);
  const auto idents = Methode<&TInterlocuteurServeur::SurIdentConnexionAttribue>(this);
  for (const Ptr<ICommuniquantReseau>& communiquant : FCommuniquants) {
    TGestionnaireInvocateursMultiples* gestionnaire = communiquant->GestionnaireInvocateursMultiples();
    if (!gestionnaire) continue;
    auto& surDeconnexion = gestionnaire->GetInvocateurMultiple<TEvenementDeconnexionServeur>();
    auto& surIdents = gestionnaire->GetInvocateurMultiple<TEvenementIdentConnexionAttribue>();
    if (AAbonner) {
      surDeconnexion.Ajouter(deconnexion);
      surIdents.Ajouter(idents);
    } else {
      surDeconnexion.Enlever(deconnexion);
      surIdents.Enlever(idents);
    }
  }
  // Remembered so that Destroy unsubscribes only if the subscription took place, for instance not
  // after a construction that stopped halfway.
  FAbonne = AAbonner;
}

void TInterlocuteurServeur::AfterConstruction() {
  TInterlocuteurReseau::AfterConstruction();
  // Subscribed here and not in the constructor, so that an event cannot reach a party that is not
  // fully built.
  Abonner(true);
}

void TInterlocuteurServeur::Destroy() {
  // Must come before the list is cleared, because Abonner goes through FCommuniquants to find
  // where to unsubscribe. Otherwise the communicators would keep handlers pointing at a destroyed
  // party.
  if (FAbonne) Abonner(false);
  FCommuniquants.clear();
  TInterlocuteurReseau::Destroy();
}

// Gives the first communicator with an active TCP connection, or nil. The choice is made anew at
// each call, so the position in the list is a priority and sending moves to the next one when the
// first goes down.
void TInterlocuteurServeur::Communiquant(Ptr<ICommuniquantReseau>& ACommuniquant) {
  ACommuniquant = nullptr;
  for (const Ptr<ICommuniquantReseau>& communiquant : FCommuniquants) {
    if (communiquant->TcpActif()) {
      ACommuniquant = communiquant;
      return;
    }
  }
}

// Uses the identifier received by SurIdentConnexionAttribue, which goes back to 0 on
// disconnection.
void TInterlocuteurServeur::InfosEchange(int32_t, TypeInfosEchange& AInfos) {
  AInfos = {FIdentConnexion, TypeGenreEchange::GE_Unique};
}

TListeProxiesServicesInvocables* TInterlocuteurServeur::ListeProxies() {
  // A list already fetched is returned as it is. Without one, nothing is attempted while no
  // connection is active and the caller gets nil.
  if (FListeProxies || !Actif()) return FListeProxies.get();
  // Filled as a local first, so a failed fetch leaves FListeProxies nil and the next call tries
  // again, with no half-filled list in between.
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  // The party owns the list that holds the invoker: the invoker does not count it.
  Ptr<TNetInvocateurService> invocateur =
      Nouveau<TNetInvocateurService>(static_cast<IInterlocuteur*>(this), TypeDeClientTousSaufGestion,
                                     ClefListeProxiesServeur, false);
  // Set before the fetch, whose calls go through this invoker.
  invocateur->SetAutorisationsSpecialesSupplementaires(FGenreInvocateur);
  try {
    RecupererProxiesDistants(liste.get(), invocateur.get(), FGestionnaireInvocateursMultiplesCS.get());
  } catch (const Exception&) {  // no list: the caller sees nil
    return nullptr;
  }
  FListeProxies = std::move(liste);
  return FListeProxies.get();
}

// The proxies belong to the lost connection, so they are dropped and the next ListeProxies fetches
// new ones. The manager itself stays, emptied, for that fetch. Pointers obtained earlier from
// ListeProxies are no longer valid after this.
void TInterlocuteurServeur::SurDeconnexionServeur(const TypeDeconnexionServeur&) {
  if (FGestionnaireInvocateursMultiplesCS) FGestionnaireInvocateursMultiplesCS->ViderListeProxies();
  FListeProxies.reset();
  FIdentConnexion = 0;
  FIdentServeur = 0;
}

void TInterlocuteurServeur::SurIdentConnexionAttribue(const TypeIdentConnexionAttribue& AEvenement) {
  // Events with a local identifier other than 0 are left aside and change nothing.
  if (AEvenement.IdentLocal != 0) return;
  FIdentConnexion = AEvenement.IdentDirect;
  // The party's identifier decides which field gives the server's: 2, 4 and 8 take
  // IdentServeurDonnees, 1 and 16 take Ident4. With another value FIdentServeur keeps what it had,
  // although FIdentConnexion has already changed.
  switch (FIdentifiant) {
    case 2:
    case 4:
    case 8:
      FIdentServeur = AEvenement.IdentServeurDonnees;
      break;
    case 1:
    case 16:
      FIdentServeur = AEvenement.Ident4;
      break;
    default:
      break;
  }
}

// The span is read during construction alone, so the caller's array need not outlive this call.
void CreerInterlocuteurServeur(uint32_t AIdentifiant, std::span<ICommuniquantReseau* const> ACommuniquants,
                               int32_t ADernier, Ptr<IInterlocuteur>& AInterlocuteur, int32_t AGenreInvocateur) {
  AInterlocuteur = Nouveau<TInterlocuteurServeur>(AIdentifiant, AGenreInvocateur, ADernier, ACommuniquants);
}

KS_CLASSE_DEFINIE(TInterlocuteur)
KS_CLASSE_DEFINIE(TInterlocuteurDistant)
KS_CLASSE_DEFINIE(TInterlocuteurReseau)
KS_CLASSE_DEFINIE(TInterlocuteurClient)
KS_CLASSE_DEFINIE(TInterlocuteurClientUnique)
KS_CLASSE_DEFINIE(TInterlocuteurDiffusionTCP)
KS_CLASSE_DEFINIE(TInterlocuteurServeur)

}  // namespace ks
