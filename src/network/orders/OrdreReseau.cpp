/*
 * Sends network orders, executes them, and turns them into bytes and back. An order goes out
 * through a behaviour class, synchronous or asynchronous, which asks the order's context to send
 * it. On the wire a request is an answer-expected flag, a class name and the request fields; an
 * answer is a class name and the answer fields. The reader finds the class by that name in the
 * meta-information registry, creates the order, gives it its context, reads its fields and refuses
 * leftover bytes. Executer then runs the order and keeps its result for the answer. A failure
 * travels as an order that raises its exception when executed.
 */
#include "network/orders/OrdreReseau.h"

#include <memory>
#include <unordered_map>

#include "core/application/ApplicationCommune.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// Each text is read through a function named OrdreReseau_RS_ followed by its key, with %1 and %2
// filled by arg. The placeholders and the arguments given below must stay in step.
KS_CHAINE_RESSOURCE(OrdreReseau, ComportementAbstrait, "Comportement d'envoi abstrait : %1")
KS_CHAINE_RESSOURCE(OrdreReseau, SansEnvoiSynchrone,
                    "L'interlocuteur de l'ordre réseau %1 ne sait pas l'envoyer de façon synchrone")
KS_CHAINE_RESSOURCE(OrdreReseau, SansEnvoiAsynchrone,
                    "L'interlocuteur de l'ordre réseau %1 ne sait pas l'envoyer de façon asynchrone")
KS_CHAINE_RESSOURCE(OrdreReseau, OrdreInconnu, "Ordre réseau inconnu : \"%1\"")
KS_CHAINE_RESSOURCE(OrdreReseau, PasUnOrdre, "\"%1\" n'est pas un ordre réseau")
KS_CHAINE_RESSOURCE(OrdreReseau, OrdreNonCreable, "L'ordre réseau \"%1\" ne peut pas être créé")
KS_CHAINE_RESSOURCE(OrdreReseau, PasUneException, "\"%1\" n'est pas une exception sérialisable")
KS_CHAINE_RESSOURCE(OrdreReseau, SansException, "L'ordre réseau \"%1\" ne porte aucune exception")
KS_CHAINE_RESSOURCE(OrdreReseau, PasUnResultat, "La réponse de l'ordre réseau \"%1\" n'est pas un résultat")
KS_CHAINE_RESSOURCE(OrdreReseau, OrdreIllisible, "Ordre réseau \"%1\" illisible : %2")
KS_CHAINE_RESSOURCE(OrdreReseau, OctetsEnTrop, "L'ordre réseau \"%1\" est suivi de %2 octets inattendus")

// --- field selections -----------------------------------------------------------

void TFSModeRequete::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                     IFormatter* Formateur) {
  // An object that knows the request mode writes only what it chooses; any other object met on the
  // way is written whole by TFSTout.
  if (Ptr<IFSModeRequete> requete = Supports<IFSModeRequete>(Objet))
    requete->SerialiserRequete(Formateur);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSModeRequete::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                       IFormatter* Formateur) {
  // The choice must match the one made when writing, or the bytes no longer line up. It depends
  // only on the object's interfaces, so a class has to support IFSModeRequete on both sides or on
  // neither.
  if (Ptr<IFSModeRequete> requete = Supports<IFSModeRequete>(Objet))
    requete->DeserialiserRequete(Formateur);
  else
    TFSTout::DeserialiserObjet(Self, Objet, Formateur);
}

void TFSModeReponse::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                     IFormatter* Formateur) {
  // Same choice as in request mode, but on IFSModeReponse: an order can support both and write
  // different fields each way.
  if (Ptr<IFSModeReponse> reponse = Supports<IFSModeReponse>(Objet))
    reponse->SerialiserReponse(Formateur);
  else
    TFSTout::SerialiserObjet(Self, Objet, Formateur);
}

void TFSModeReponse::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                       IFormatter* Formateur) {
  // As for requests, reader and writer must take the same branch for a given class.
  if (Ptr<IFSModeReponse> reponse = Supports<IFSModeReponse>(Objet))
    reponse->DeserialiserReponse(Formateur);
  else
    TFSTout::DeserialiserObjet(Self, Objet, Formateur);
}

// --- sending behaviours -----------------------------------------------------------

namespace {
// Used for error texts, so a missing order gives an empty name instead of a second failure.
QString NomOrdreEnvoye(TOrdreReseau* AOrdre) { return AOrdre ? AOrdre->Nom() : QString(); }

// AMeta as the meta-information of a class that is ARacine or derives from
// it; nil otherwise.
Ptr<IMetaInfoClasse> ClasseDeriveeDe(const Ptr<IMetaInfo>& AMeta, const TClass& ARacine) {
  Ptr<IMetaInfoClasse> meta = Supports<IMetaInfoClasse>(AMeta);
  // Three cases give nil: the name stands for something other than a class, the meta-information
  // has no class, or the class is outside ARacine's descent.
  if (!meta || !meta->GetClasse() || !meta->GetClasse()->InheritsFrom(&ARacine)) return nullptr;
  return meta;
}

// The meta-information of a name whose class is ARacine or derives from it;
// nil otherwise. The caller holds the registry lock.
Ptr<IMetaInfoClasse> MetaInfoClasseDeriveeDe(const QString& ANom, const TClass& ARacine) {
  return ClasseDeriveeDe(TSingletonMetaInfo::GetMetaInfoParNom(ANom), ARacine);
}

// The order classes found by name (the name as written), for one generation
// of the registry: a server looks its order's class up several times for
// each order it receives, under the few names its peers send. Only names
// that found a class are kept, and no more than this many (another spelling
// is looked up in the registry each time).
constexpr std::size_t NombreMaxClassesOrdresGardees = 1024;

// The map is valid only for the generation beside it; the two must change together.
struct TClassesOrdresGardees {
  // A class found and the meta-information it was found by (held by the
  // registry, which frees none without moving its generation).
  struct TClasse {
    const TObjetSerialisableClass* Classe = nullptr;
    IMetaInfoClasse* Meta = nullptr;
  };
  // Starting at 0 does no harm whatever the registry's own number is, since the map is empty then.
  uint64_t Generation = 0;
  std::unordered_map<QString, TClasse> Classes;
};

// Guarded by the registry lock; it lives as long as the process (a lookup
// made by a static's destructor at the exit still finds it).
TClassesOrdresGardees& ClassesOrdresGardees() {
  static auto* gardees = new TClassesOrdresGardees;
  return *gardees;
}

// The order class of a name and its meta-information, kept or looked up
// (nil when the name finds no order class). The caller holds the registry lock.
TClassesOrdresGardees::TClasse ClasseOrdreGardee(const QString& ANom) {
  TClassesOrdresGardees& gardees = ClassesOrdresGardees();
  // Read before the lookup: an entry added meanwhile leaves the kept class
  // under an older generation, dropped at the next lookup.
  const uint64_t generation = TSingletonMetaInfo::Generation();
  // Classes kept at generation 5 are all dropped when the registry is found at 6; the name is then
  // looked up afresh below and kept under 6. Clearing comes before any use of the map because its
  // raw Meta pointers may no longer be valid.
  if (gardees.Generation != generation) {
    gardees.Classes.clear();
    gardees.Generation = generation;
  } else if (const auto trouvee = gardees.Classes.find(ANom); trouvee != gardees.Classes.end()) {
    return trouvee->second;
  }
  Ptr<IMetaInfoClasse> meta = MetaInfoClasseDeriveeDe(ANom, TOrdreReseau::Class());
  const auto* classe = meta ? static_cast<const TObjetSerialisableClass*>(meta->GetClasse()) : nullptr;
  // A name that finds nothing is not kept: names come from peers, and unknown ones would fill the
  // map.
  if (!classe) return {};
  const TClassesOrdresGardees::TClasse trouvee{classe, meta.get()};
  // When 1024 names are kept, another one still gets its answer; it is simply looked up again next
  // time.
  if (gardees.Classes.size() < NombreMaxClassesOrdresGardees) gardees.Classes.emplace(ANom, trouvee);
  return trouvee;
}
}  // namespace

Ptr<IResultat> TComportementCSClass::Traiter(TOrdreReseau* AOrdreReseau, IInterlocuteur* AInterlocuteur,
                                             int32_t AAutorisationsSpeciales) const {
  // Passes itself as Self to the function of the behaviour, so a static Traiter knows for which
  // class it was called.
  return FTraiter(*this, AOrdreReseau, AInterlocuteur, AAutorisationsSpeciales);
}

Ptr<IResultat> TComportementCS::Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                        IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales) {
  // Reached by a behaviour without its own Traiter. This raises, unlike the concrete behaviours
  // below, which return an error result when the sending interface is missing.
  throw Exception(OrdreReseau_RS_ComportementAbstrait().arg(Self.ClassName()));
}

Ptr<IResultat> TComportementSynchrone::Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                               IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales) {
  // The ability to send is asked of the party at each call, so the same order can be sent by any
  // party that supports the interface.
  Ptr<IComportementSynchrone> comportement = Supports<IComportementSynchrone>(AInterlocuteur);
  // The missing ability comes back as a result and not as an exception: whoever calls Envoyer has
  // to look at AResultat.
  if (!comportement) return Nouveau<TErreur>(OrdreReseau_RS_SansEnvoiSynchrone().arg(NomOrdreEnvoye(AOrdreReseau)));
  return comportement->EnvoyerSynchrone(AOrdreReseau, AAutorisationsSpeciales);
}

Ptr<IResultat> TComportementAsynchrone::Traiter(const TComportementCSClass& Self, TOrdreReseau* AOrdreReseau,
                                                IInterlocuteur* AInterlocuteur, int32_t AAutorisationsSpeciales) {
  Ptr<IComportementAsynchrone> comportement = Supports<IComportementAsynchrone>(AInterlocuteur);
  // Supporting the synchronous interface is not enough here; there is no fallback from one kind of
  // sending to the other.
  if (!comportement)
    return Nouveau<TErreur>(OrdreReseau_RS_SansEnvoiAsynchrone().arg(NomOrdreEnvoye(AOrdreReseau)));
  return comportement->EnvoyerAsynchrone(AOrdreReseau, AAutorisationsSpeciales);
}

// --- TOrdreReseau -----------------------------------------------------------------

TOrdreReseau::TOrdreReseau(bool AutoLiberation) : TObjetSerialisable(AutoLiberation) {}

// An order made with a context does not free itself: its holder, such as a Detenu, must do so.
TOrdreReseau::TOrdreReseau(IInterlocuteur* AContexte) : TOrdreReseau(false) { FContexte = AContexte; }

TOrdreReseau::~TOrdreReseau() = default;

void TOrdreReseau::Destroy() {
  // Both references are let go before the base class finishes the destruction, so the order no
  // longer holds its answer or its party.
  FReponse = nullptr;
  FContexte = nullptr;
  TObjetSerialisable::Destroy();
}

void TOrdreReseau::SetContexte(IInterlocuteur* AContexte) { FContexte = AContexte; }

void TOrdreReseau::SetReponse(IResultat* AReponse) { FReponse = AReponse; }

void TOrdreReseau::SerialiserReponse(IFormatter* AFormateur) {
  // The answer is written whole, whatever the mode of the order around it; a null one is written
  // as a nil object, which DeserialiserReponse accepts.
  AFormateur->EcrireObjet(FReponse.get(), TFSTout::Class());
}

void TOrdreReseau::DeserialiserReponse(IFormatter* AFormateur) {
  // Only a result is made from the bytes of the other side.
  Ptr<IInterface> lu = AFormateur->LireObjetDerive(TFSTout::Class(), TResultat::Class());
  Ptr<IResultat> reponse = Supports<IResultat>(lu);
  // A nil object is a valid answer and passes. Only an object that was read but is no result is
  // refused, and FReponse then keeps its former value.
  if (lu && !reponse) throw EOrdreReseauRefuse(OrdreReseau_RS_PasUnResultat().arg(Nom()));
  FReponse = reponse;
}

void TOrdreReseau::Envoyer(const TComportementCSClass& AComportement, int32_t AAutorisationsSpeciales,
                           Ptr<IResultat>& AResultat) {
  // The context serves as the sender: an order goes out through the party it was built with or
  // last given by SetContexte.
  AResultat = AComportement.Traiter(this, FContexte.get(), AAutorisationsSpeciales);
}

// By default an answer leaves no result. An order whose answer means something more overrides
// this, as TOrdreDeclencherException does to raise.
void TOrdreReseau::TraiterReponse(Ptr<IResultat>& AResultat) { AResultat = nullptr; }

// Runs the order on the receiving side. The result is kept before ApresTraitement, so that step
// can already read it from the order, and EcrireOrdreReponse writes it later. If Traiter raises,
// neither the keeping nor ApresTraitement takes place: nothing that must happen in every case can
// be left to ApresTraitement.
void TOrdreReseau::Executer(Ptr<IResultat>& AResultat) {
  AvantTraitement();
  Traiter(AResultat);
  FReponse = AResultat;
  ApresTraitement();
}

void TOrdreReseau::DeclarerInstanciateurs(const TObjetSerialisableClass& Self, IMetaInfoClasse* MetaInfo) {
  // The instantiator keeps the address of the class being declared, so each declared order class
  // is made as itself and not as its parent. CreerOrdreParNom later finds it through Supports on
  // the meta-information.
  Ptr<IAvecConteneur> instanciateur = Nouveau<TInstanciateurOrdreReseau>(&Self);
  MetaInfo->DeclarerExtension(IInstanciateur::IID, instanciateur.get());
}

// Calls the virtual constructor with false, for an order that does not free itself;
// CreerOrdreParNom refuses one that does.
TObject* TInstanciateurOrdreReseau::Instancier() { return FClasseOrdre->Create(false); }

// --- TCommandeReseau, TRequeteReseau --------------------------------------------------

TCommandeReseau::TCommandeReseau(IInterlocuteur* AContexte) : TOrdreReseau(AContexte) {
  // A command expects no answer unless told otherwise after its construction. For an order read
  // from the wire, the flag sent by the peer is set instead.
  SetReponseAttendue(false);
}

void TRequeteReseau::EcrireTableauOctets(IFormatter* AFormateur, const TByteDynArray& ATableau) {
  // The length always goes first, even for an empty array, which is then just a zero length.
  // {0xAA, 0xBB, 0xCC} is written as 3, 0, 0, 0, 0xAA, 0xBB, 0xCC.
  AFormateur->EcrireInteger(int32_t(ATableau.size()));
  if (!ATableau.empty()) AFormateur->EcrireOctets(ATableau.data(), int32_t(ATableau.size()));
}

void TRequeteReseau::LireTableauOctets(IFormatter* AFormateur, TByteDynArray& ATableau) {
  int32_t longueur = 0;
  // A negative status ends the reading, and ATableau keeps what it held.
  if (AFormateur->LireInteger(longueur) < 0) return;
  // The length comes from the peer: nothing is allocated beyond the bytes left.
  if (!AFormateur->VerifierReste(longueur)) return;
  TByteDynArray lu(static_cast<size_t>(longueur));
  if (longueur > 0 && AFormateur->LireOctets(lu.data(), longueur) < 0) return;
  // Filled aside and moved in only once complete, so a block cut short never leaves a half-read
  // array. A length of 0 does replace the former content, with an empty array.
  ATableau = std::move(lu);
}

// --- TOrdreDeclencherException ------------------------------------------------------

TOrdreDeclencherException::TOrdreDeclencherException(bool AutoLiberation) : TCommandeReseau(AutoLiberation) {}

TOrdreDeclencherException::~TOrdreDeclencherException() = default;

TOrdreDeclencherException::TOrdreDeclencherException(Exception* AException, IInterlocuteur* AContexte)
    : TCommandeReseau(AContexte) {
  // A serialisable exception is borrowed: the order must be written or executed while the caller's
  // exception still exists. Any other exception is replaced by a serialisable one that the order
  // owns and that keeps only the message; a null one gives an empty message.
  if (auto* serialisable = dynamic_cast<EExceptionSerialisable*>(AException)) {
    FException = serialisable;
  } else {
    FExceptionPossedee = std::make_unique<EExceptionSerialisable>(AException ? AException->Message() : QString());
    FException = FExceptionPossedee.get();
  }
}

void TOrdreDeclencherException::Destroy() {
  // The plain pointer is cleared first, since it may point to the exception freed by the next
  // line.
  FException = nullptr;
  FExceptionPossedee.reset();
  TCommandeReseau::Destroy();
}

void TOrdreDeclencherException::DeclencherException() {
  // A copy of the exception is raised: the order keeps its own, freed with it.
  if (!FException) throw EExceptionSerialisable(OrdreReseau_RS_SansException().arg(Nom()));
  FException->Declencher();
}

// Executing this order always raises, so Executer never gets as far as keeping a result for it.
void TOrdreDeclencherException::Traiter(Ptr<IResultat>& AResultat) { DeclencherException(); }

// Raises as well when the order is treated as an answer, so the failure comes out in the party
// that was waiting.
void TOrdreDeclencherException::TraiterReponse(Ptr<IResultat>& AResultat) { DeclencherException(); }

void TOrdreDeclencherException::EcrireException(IFormatter* AFormateur) {
  // Must produce what LireException expects: the name of the exception's class, then its fields.
  AFormateur->EcrireInstance(FException, TFSTout::Class());
}

void TOrdreDeclencherException::LireException(IFormatter* AFormateur) {
  // The exception's class is checked before anything is made: only a
  // serialisable exception may be named here.
  QString nom;
  AFormateur->LireString(nom);
  std::unique_ptr<EExceptionSerialisable> lue;
  {
    // Held over both the lookup and the creation, so the meta-information cannot change between
    // them; it is released before the fields are read.
    TVerrouMetaInfo verrou;
    Ptr<IMetaInfoClasse> meta = MetaInfoClasseDeriveeDe(nom, EExceptionSerialisable::Class());
    if (!meta) throw EOrdreReseauRefuse(OrdreReseau_RS_PasUneException().arg(nom));
    Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
    TObject* objet = instanciateur ? instanciateur->Instancier() : nullptr;
    // The cast yields null for an object of another type, which lue then does not own; that is why
    // objet is freed by hand below.
    lue.reset(dynamic_cast<EExceptionSerialisable*>(objet));
    if (!lue) {
      LibererObjet(objet);
      throw EOrdreReseauRefuse(OrdreReseau_RS_PasUneException().arg(nom));
    }
  }
  // The name has already been read, so only the fields remain. If reading them raises, lue frees
  // the new exception and the order keeps the one it had.
  TFSTout::Class().DeserialiserInstance(lue.get(), AFormateur);
  FExceptionPossedee = ExceptionRecueSansArret(std::move(lue));
  // The assignment above frees the exception owned before, to which FException may still point, so
  // this line must follow at once.
  FException = FExceptionPossedee.get();
}

std::unique_ptr<EExceptionSerialisable> ExceptionRecueSansArret(std::unique_ptr<EExceptionSerialisable> AException) {
  // A null exception, or one without IArretServeurNecessaire, is returned as it is. One that has
  // it is replaced by a plain serialisable exception with the same message, so this mark does not
  // pass from a peer into this process.
  if (!AException || !Supports<IArretServeurNecessaire>(static_cast<TObject*>(AException.get()))) return AException;
  return std::make_unique<EExceptionSerialisable>(AException->Message());
}

// The exception goes with the request and with the answer alike, since this order can be sent on
// its own or take the place of another order's answer.
void TOrdreDeclencherException::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  EcrireException(AFormateur);
}

void TOrdreDeclencherException::DeserialiserRequete(IFormatter* AFormateur) {
  // The base part is read first because it is written first; swapping the two in one method alone
  // would shift every byte after them.
  TCommandeReseau::DeserialiserRequete(AFormateur);
  LireException(AFormateur);
}

void TOrdreDeclencherException::SerialiserReponse(IFormatter* AFormateur) {
  // The base part writes the order's result ahead of the exception. An order made from a caught
  // exception has no result, so a nil object stands there.
  TCommandeReseau::SerialiserReponse(AFormateur);
  EcrireException(AFormateur);
}

void TOrdreDeclencherException::DeserialiserReponse(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserReponse(AFormateur);
  LireException(AFormateur);
}

// --- the wire ----------------------------------------------------------------------

namespace ordres_reseau {

void DonnerContexte(IFormatter* AFormateur, IInterlocuteur* AContexte) {
  // Without a party the formatter's context is set to null explicitly. The readers and writers
  // below do this before any object passes, so that objects can rely on it.
  Ptr<IInterface> contexte = AContexte ? AContexte->GetContexteSerialisation() : Ptr<IInterface>();
  AFormateur->SetContexteSerialisation(contexte.get());
}

// The order class of a name, made with its virtual constructor; refused when
// the name is unknown, is not an order's, or names a class that cannot be made.
Detenu<TOrdreReseau> CreerOrdreParNom(const QString& ANom) {
  // ClasseOrdreGardee requires this lock. It stays held until the order is made, so the
  // meta-information remains valid during the creation.
  TVerrouMetaInfo verrou;
  // The meta-information the order's class was found by (the same lookup
  // below), kept for the registry's generation; the registry tells why not.
  Ptr<IMetaInfoClasse> meta(ClasseOrdreGardee(ANom).Meta);
  // The first lookup gives nil for two different reasons; this second one separates them, so an
  // unknown name and a name that is no order get different messages.
  if (!meta) {
    Ptr<IMetaInfo> trouvee = TSingletonMetaInfo::GetMetaInfoParNom(ANom);
    if (!trouvee) throw EOrdreReseauRefuse(OrdreReseau_RS_OrdreInconnu().arg(ANom));
    meta = ClasseDeriveeDe(trouvee, TOrdreReseau::Class());
    if (!meta) throw EOrdreReseauRefuse(OrdreReseau_RS_PasUnOrdre().arg(ANom));
  }
  Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
  TObject* objet = instanciateur ? instanciateur->Instancier() : nullptr;
  auto* ordre = dynamic_cast<TOrdreReseau*>(objet);
  // The Detenu returned will free the order, so one that frees itself would have two owners. The
  // refused object, possibly of another type, is freed here because nobody else holds it.
  if (!ordre || ordre->EstAutoLibere()) {
    LibererObjet(objet);
    throw EOrdreReseauRefuse(OrdreReseau_RS_OrdreNonCreable().arg(ANom));
  }
  return Detenu<TOrdreReseau>(ordre);
}

Detenu<TBinaryFormatter> FormateurLecture(const QByteArray& AOctets, IInterlocuteur* AContexte) {
  // The bytes are copied into the stream, so the formatter can outlive AOctets.
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(
      TypeEncodageFormateur::UTF8,
      std::make_unique<TMemoryStream>(std::vector<uint8_t>(AOctets.begin(), AOctets.end())));
  DonnerContexte(formateur.get(), AContexte);
  return formateur;
}

void VerifierFin(TBinaryFormatter* AFormateur, const QString& ANom) {
  // Leftover bytes mean that the two sides disagree on the fields. A 35-byte request followed by
  // one stray byte leaves 1 here and is refused, although all its fields could be read.
  const int64_t reste = AFormateur->GetFlux()->Restant();
  if (reste != 0) throw EOrdreReseauRefuse(OrdreReseau_RS_OctetsEnTrop().arg(ANom).arg(reste));
}

// Runs a read; a failure of the bytes becomes EOrdreReseauRefuse naming the order.
template <class F>
auto LireOuRefuser(const QString& ANom, F&& ALecture) {
  // ANom is a reference, so a name filled in by ALecture itself appears in the message if the
  // reading fails after that. A refusal already raised inside passes unchanged and keeps its
  // precise text; anything not derived from Exception also passes through.
  try {
    return ALecture();
  } catch (EOrdreReseauRefuse&) {
    throw;
  } catch (Exception& e) {
    throw EOrdreReseauRefuse(OrdreReseau_RS_OrdreIllisible().arg(ANom, e.Message()));
  }
}

QByteArray OctetsEcrits(TBinaryFormatter* AFormateur) {
  // The cast holds only for a formatter that writes into a memory stream, as those made by the two
  // EcrireOrdre functions returning bytes do. The QByteArray is a copy, so it survives the
  // formatter.
  auto* flux = static_cast<TMemoryStream*>(AFormateur->GetFlux());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

}  // namespace ordres_reseau

// Null when the name is unknown or is no order's. The class is meant to be compared by address, as
// LireOrdreReponse does.
const TObjetSerialisableClass* ClasseOrdreReseauParNom(const QString& ANom) {
  TVerrouMetaInfo verrou;
  return ClasseOrdreGardee(ANom).Classe;
}

void EcrireOrdreRequete(IFormatter* AFormateur, TOrdreReseau* AOrdre) {
  ordres_reseau::DonnerContexte(AFormateur, AOrdre->GetContexte());
  // The flag comes before the order and not among its fields, so LireOrdreRequete can read it
  // before it knows which class to create.
  AFormateur->EcrireBoolean(AOrdre->GetReponseAttendue());
  AFormateur->EcrireObjet(AOrdre->AsIInterface(), TFSModeRequete::Class());
}

QByteArray EcrireOrdreRequete(TOrdreReseau* AOrdre) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  EcrireOrdreRequete(formateur.get(), AOrdre);
  return ordres_reseau::OctetsEcrits(formateur.get());
}

void EcrireOrdreReponse(IFormatter* AFormateur, TOrdreReseau* AOrdre) {
  ordres_reseau::DonnerContexte(AFormateur, AOrdre->GetContexte());
  // No flag here, unlike a request: the party that reads an answer starts directly with the class
  // name.
  AFormateur->EcrireObjet(AOrdre->AsIInterface(), TFSModeReponse::Class());
}

QByteArray EcrireOrdreReponse(TOrdreReseau* AOrdre) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  EcrireOrdreReponse(formateur.get(), AOrdre);
  return ordres_reseau::OctetsEcrits(formateur.get());
}

Detenu<TOrdreReseau> LireOrdreRequete(const QByteArray& AOctets, IInterlocuteur* AContexte) {
  Detenu<TBinaryFormatter> formateur = ordres_reseau::FormateurLecture(AOctets, AContexte);
  bool reponseAttendue = true;
  QString nom;
  ordres_reseau::LireOuRefuser(nom, [&] {
    formateur->LireBoolean(reponseAttendue);
    formateur->LireString(nom);
  });
  // Kept outside LireOuRefuser because its refusals already name the order and the reason.
  Detenu<TOrdreReseau> ordre = ordres_reseau::CreerOrdreParNom(nom);
  ordre->SetReponseAttendue(reponseAttendue);
  // Given before the fields are read, so their reading can use the party.
  ordre->SetContexte(AContexte);
  ordres_reseau::LireOuRefuser(nom, [&] { TFSModeRequete::Class().DeserialiserInstance(ordre.get(), formateur.get()); });
  // A refusal here or above raises out of the function and the Detenu frees the order, so a caller
  // never gets one partly read.
  ordres_reseau::VerifierFin(formateur.get(), nom);
  return ordre;
}

Detenu<TOrdreReseau> LireOrdreReponse(const QByteArray& AOctets, IInterlocuteur* AContexte, TOrdreReseau* AOrdre) {
  Detenu<TBinaryFormatter> formateur = ordres_reseau::FormateurLecture(AOctets, AContexte);
  QString nom;
  ordres_reseau::LireOuRefuser(nom, [&] { formateur->LireString(nom); });
  Detenu<TOrdreReseau> autre;
  TOrdreReseau* cible = AOrdre;
  // An answer of the same class fills the order that was sent, and null is returned. With another
  // class, such as TOrdreDeclencherException, or without AOrdre, a new order is made and returned
  // for the caller to execute. An unknown name gives a null class, differs from AOrdre's, and is
  // then refused by CreerOrdreParNom.
  if (!AOrdre || ClasseOrdreReseauParNom(nom) != &AOrdre->ClassType()) {
    autre = ordres_reseau::CreerOrdreParNom(nom);
    autre->SetContexte(AContexte);
    cible = autre.get();
  }
  // When cible is AOrdre it is filled in place: if this reading or the check after it refuses the
  // answer, some of its fields may already have changed.
  ordres_reseau::LireOuRefuser(nom, [&] { TFSModeReponse::Class().DeserialiserInstance(cible, formateur.get()); });
  ordres_reseau::VerifierFin(formateur.get(), nom);
  return autre;
}

void DeclarerMetaInfoOrdresReseau() {
  DeclarerMetaInfoInterface<IFSModeRequete>();
  DeclarerMetaInfoInterface<IFSModeReponse>();
  // Has to run before a peer's exception order can be read, since CreerOrdreParNom finds classes
  // only through the registry.
  TOrdreDeclencherException::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TFSModeRequete)
KS_CLASSE_DEFINIE(TFSModeReponse)
KS_CLASSE_DEFINIE(TComportementSynchrone)
KS_CLASSE_DEFINIE(TComportementAsynchrone)
KS_CLASSE_DEFINIE(TOrdreReseau)
KS_CLASSE_DEFINIE(TInstanciateurOrdreReseau)
KS_CLASSE_DEFINIE(TCommandeReseau)
KS_CLASSE_DEFINIE(TRequeteReseau)
KS_CLASSE_DEFINIE(TOrdreDeclencherException)
KS_CLASSE_DEFINIE(EOrdreReseauRefuse)

}  // namespace ks
