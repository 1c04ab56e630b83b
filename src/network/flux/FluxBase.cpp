/*
 * Carries whole bases, user parameter files and archived bases between the server and its clients
 * as streams. Each transfer pairs a description, which serialises its own fields, with a handler:
 * Accepte picks the handler, VerifierDemandeur may refuse the request, then Produire fills the
 * stream or Exploiter consumes it. The producer and the receiver of bases both work on the
 * published base, rank 0 of the open ones. A received base is read twice, first into a throwaway
 * base and then into the published one, and the KS receiver then saves it to its file. Refusals
 * are raised as ETransfertFluxRefuse, and the handlers come into use through
 * AjouterGestionsFluxBase.
 */
#include "network/flux/FluxBase.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/diagnostics/Journaux.h"
#include "core/diagnostics/SortieDebogueur.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Formatter.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/BasesAnneesPrecedentes.h"
#include "network/flux/ReceptionFichiersExternes.h"

namespace ks {

// The %1 and %2 marks are filled with arg() where a text is raised or traced, so their order
// matters: FabricationFluxMinimal takes the complete size first, then the reduced one.
KS_CHAINE_RESSOURCE(FluxBase, TransfertBase, "Transfert de la base en cours...")
KS_CHAINE_RESSOURCE(FluxBase, TransfertParametres, "Transfert des paramètres utilisateur en cours...")
KS_CHAINE_RESSOURCE(FluxBase, AucuneBasePubliee, "Aucune base publiée")
KS_CHAINE_RESSOURCE(FluxBase, EnvoiBaseSansModeExclusif,
                    "Envoi de la base refusé : la connexion ne détient pas le mode exclusif avec le droit de modifier")
KS_CHAINE_RESSOURCE(FluxBase, BaseRecueEnErreur, "ERR: Base reçue du client en erreur => déconnexion ")
KS_CHAINE_RESSOURCE(FluxBase, FichiersExternesEnErreur, "ERR: Problème à la réception des fichiers externes du client ")
KS_CHAINE_RESSOURCE(FluxBase, TitreFichiersExternesEnErreur, "Fichiers externes reçus")
KS_CHAINE_RESSOURCE(FluxBase, BaseRecueTropGrande, "Base reçue trop grande (plus de %1 octets)")
KS_CHAINE_RESSOURCE(FluxBase, EnregistrementBaseRecueImpossible, "Enregistrement de la base reçue impossible (%1)")
KS_CHAINE_RESSOURCE(FluxBase, TransfertPartielDemande, "TransfertPartiel demandé")
KS_CHAINE_RESSOURCE(FluxBase, ErreurFabricationFluxMinimal, "Erreur de fabrication du flux minimal")
KS_CHAINE_RESSOURCE(FluxBase, FabricationFluxMinimal,
                    "Fabrication flux minimal Taille complète = %1 Ko; Taille minimale = %2 Ko")
KS_CHAINE_RESSOURCE(FluxBase, CacheNonEfficace, "CACHE NON EFFICACE")
KS_CHAINE_RESSOURCE(FluxBase, ProductionFluxComplet, "Production flux complet")
KS_CHAINE_RESSOURCE(FluxBase, ParametresAutreUtilisateur,
                    "Paramètres utilisateur refusés : ils ne sont pas ceux de l'utilisateur connecté")
KS_CHAINE_RESSOURCE(FluxBase, EcritureParametresImpossible, "Écriture des paramètres utilisateur impossible (%1)")
KS_CHAINE_RESSOURCE(FluxBase, CheminArchiveRefuse, "Chemin de base archivée refusé : %1")
KS_CHAINE_RESSOURCE(FluxBase, EchecAccesFichier, "Echec lors l'accès au fichier (%1)")
KS_CHAINE_RESSOURCE(FluxBase, ValeurHorsEnumeration, "Valeur %1 hors de son énumération")

namespace {

// The folders an archived base may come from.
const QString cCodesArchivesFluxBase[] = {cClefRepertoireSauvegarde, cClefRepertoireArchivage};

// Reads an enumeration sent as a 32-bit integer. AMax must be the last enumerator and is itself
// accepted; an enumerator added after it would be refused until the callers pass the new bound.
template <class E>
void LireEnumFluxBase(IFormatter* AFormateur, E& AValeur, E AMax) {
  int32_t valeur = 0;
  AFormateur->LireInteger(valeur);
  // Tested before the cast, so a number from the peer outside 0..AMax raises and AValeur keeps its
  // earlier value.
  if (valeur < 0 || valeur > int32_t(AMax))
    throw EReadError(FluxBase_RS_ValeurHorsEnumeration().arg(valeur));
  AValeur = E(valeur);
}

// Writes the count, then the strings in list order; LireChainesFluxBase depends on this layout.
void EcrireChainesFluxBase(IFormatter* AFormateur, const QStringList& AChaines) {
  AFormateur->EcrireInteger(int32_t(AChaines.size()));
  for (const QString& chaine : AChaines) AFormateur->EcrireString(chaine);
}

// Reads a list written by EcrireChainesFluxBase. The count comes from the peer, so it is weighed
// against the bytes left before any memory is reserved: a count of 1,000,000 needs at least
// 4,000,000 bytes still to read. The product is made in 64 bits because a large 32-bit count times
// 4 would overflow.
void LireChainesFluxBase(IFormatter* AFormateur, QStringList& AChaines) {
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  // Each string takes at least its 4-byte count.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * 4)) throw EReadError(Exception_RS_ErreurLectureFlux());
  // Filled aside and assigned at the end, so a read that raises halfway leaves AChaines as it was.
  QStringList chaines;
  chaines.reserve(nombre);
  for (int32_t i = 0; i < nombre; ++i) {
    QString chaine;
    AFormateur->LireString(chaine);
    chaines << chaine;
  }
  AChaines = chaines;
}

// The result may be null, when no server is registered; callers test it before use.
Ptr<IServeur> ServeurFluxBase() {
  Ptr<IServeur> serveur;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur);
  return serveur;
}

// Looks the client up on the server and returns false without a server or for an unknown client.
// Identifiers arrive unsigned while the server takes a signed number, so one above INT32_MAX is
// refused rather than turned negative: 2147483648 would become -2147483648.
bool ClientFluxBase(uint32_t AIdentClient, TypeClientIP& AClient) {
  Ptr<IServeur> serveur = ServeurFluxBase();
  return serveur && AIdentClient <= uint32_t(INT32_MAX) && serveur->LireClientConnecte(int32_t(AIdentClient), AClient);
}

// Consultation is enough here, unlike sending a base, for which
// TGestionExploitationFluxNetBase::VerifierDemandeur wants a right to modify.
bool EstAutoriseFluxBase(TypeStatutConnexion AStatut) {
  return AStatut == TypeStatutConnexion::AutoriseModif || AStatut == TypeStatutConnexion::AutoriseModifRestreinte ||
         AStatut == TypeStatutConnexion::AutoriseConsult;
}

// Precise to the minute. The archive handler uses it both in the description it sends and in what
// it tells the server, so the two texts agree while the file is unchanged.
QString TexteDateFichierFluxBase(const QString& AChemin) {
  return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), TFile::LastWriteTime(AChemin), FormatSettingsUtilisateur());
}

// A duration (days) as the statistics show it.
QString TexteDureeFluxBase(TDateTime ADuree) {
  // The detail shrinks as the duration grows. 1.5 days gives "1 j., 12 h."; 3661 seconds gives "1
  // h., 1 m."; 90.5 seconds gives "1 m., 30 s."; 1.25 seconds gives "1.250 s." with the user's
  // decimal separator. Parts are cut, not rounded up.
  QStringList parties;
  double reste = ADuree;
  const bool avecJours = reste >= 1;
  if (avecJours) {
    const int64_t jours = int64_t(std::floor(reste));
    parties << QStringLiteral("%1 j.").arg(jours);
    reste -= double(jours);
  }
  // Truncated to the millisecond, past the rounding noise of a day's fraction.
  const int64_t ms = int64_t(std::floor(reste * 86400000.0 + 1e-6));
  const int64_t heures = ms / 3600000;
  if (heures > 0) parties << QStringLiteral("%1 h.").arg(heures);
  // Once there are days, the minutes and seconds are dropped, and the hours too when they are
  // zero: exactly one day reads "1 j.".
  if (!avecJours) {
    if (heures > 0) {
      parties << QStringLiteral("%1 m.").arg((ms % 3600000) / 60000);
    } else if (ms >= 60000) {
      // Under an hour, ms needs no modulo to give the minutes: 90500 / 60000 is 1, and the 30500
      // left gives 30 seconds.
      parties << QStringLiteral("%1 m.").arg(ms / 60000) << QStringLiteral("%1 s.").arg((ms % 60000) / 1000);
    } else {
      // QString::number writes a point whatever the locale, hence the replacement that follows.
      QString secondes = QString::number(double(ms) / 1000.0, 'f', 3);
      secondes.replace(QLatin1Char('.'), FormatSettingsUtilisateur().DecimalSeparator);
      parties << secondes + QStringLiteral(" s.");
    }
  }
  return parties.join(QStringLiteral(", "));
}

// ADuree is in days and must be above zero, since it becomes the divisor; EcrireStatistiques
// checks that before each call. For example 1,048,576 bytes in 2 seconds make 524,288 bytes per
// second.
QString TexteVitesseFluxBase(int64_t AOctets, TDateTime ADuree) {
  const double secondes = ADuree * 86400.0;
  return TFile::TailleEnChaine(int64_t(std::llround(double(AOctets) / secondes))) + QStringLiteral("/s");
}

// The trace of one production of the base: "Journaux/FabricationFluxMinimal/
// <time>.txt" in the data folder (the folder made), when the traces are
// asked; nil otherwise, or without a data folder.
std::unique_ptr<TTraceurTexte> OuvrirTraceFabricationFluxBase() {
  if (!TracesDemandeesEnLigneDeCommande()) return nullptr;
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers) return nullptr;
  const QString donnees = dossiers->GetDossierDonneesApplication();
  if (donnees.isEmpty()) return nullptr;
  const QString dossier = TPath::Make(donnees, QStringLiteral("Journaux/FabricationFluxMinimal"), false);
  // A trace that cannot be made is lost, never the production.
  if (!TDirectory::CreateDirectory(dossier)) return nullptr;
  // The name goes down to the millisecond so that productions close together still get separate
  // files.
  const QString nom = FormatDateTime(QStringLiteral("dd_mm_yyyy_hh_nn_ss_zzz"), Now(), FormatSettingsUtilisateur());
  return std::make_unique<TTraceurTexte>(TPath::Make(dossier, nom + QStringLiteral(".txt"), false));
}

// Takes a null trace and then does nothing, so the producer can trace without testing whether
// traces were asked for.
void TracerFluxBase(TTraceurTexte* ATrace, const QString& ALigne) {
  if (ATrace) ATrace->TracerChaine(ALigne);
}

void ElementFluxBase(TNoeudXml& ANoeud, const char* ANom, const QString& AValeur) {
  ANoeud.AjouterElement(QString::fromLatin1(ANom)).SetTexte(AValeur);
}

}  // namespace

// --- Descriptions --------------------------------------------------------------------

void TInfosProductionFluxNetBase::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The inherited fields go first. No field name is passed to the formatter, so Deserialiser has
  // to read the same types in the same order; a change to one method needs the same change in the
  // other. This holds for the other descriptions below.
  TInfosFlux::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireInteger(int32_t(FEmpreintes.size()));
  // With no fingerprints the zero count stands alone, and the reader skips its read of bytes on
  // that same condition.
  if (!FEmpreintes.isEmpty()) AFormateur->EcrireOctets(FEmpreintes.constData(), int32_t(FEmpreintes.size()));
  EcrireChainesFluxBase(AFormateur, FElements);
}

void TInfosProductionFluxNetBase::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  // The count is in bytes, so it can be compared directly with what is left to read; this comes
  // before the allocation, which a false count would otherwise make huge.
  if (nombre < 0 || !AFormateur->VerifierReste(nombre)) throw EReadError(Exception_RS_ErreurLectureFlux());
  // Left uninitialised because LireOctets fills all of it. FEmpreintes is replaced only after that
  // read has succeeded.
  QByteArray empreintes(qsizetype(nombre), Qt::Uninitialized);
  if (nombre > 0) AFormateur->LireOctets(empreintes.data(), nombre);
  FEmpreintes = empreintes;
  LireChainesFluxBase(AFormateur, FElements);
}

QString TInfosProductionFluxNetBase::TexteProgression() const { return FluxBase_RS_TransfertBase(); }

// FPartiel tells the receiving side whether the stream that goes with this description is a
// reduced one or the whole base; Produire sets it.
void TInfosFluxNetBaseProduit::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireString(FNomBase);
  AFormateur->EcrireBoolean(FPartiel);
}

void TInfosFluxNetBaseProduit::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  AFormateur->LireString(FNomBase);
  AFormateur->LireBoolean(FPartiel);
}

// FAvecFichiersExternes announces that a block of external files follows the base in the same
// stream; Exploiter looks for that block only when it is set.
void TInfosExploitationFluxNetBase::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Serialiser(AFormateur, AFormat);
  EcrireChainesFluxBase(AFormateur, FElements);
  AFormateur->EcrireBoolean(FAvecFichiersExternes);
}

void TInfosExploitationFluxNetBase::Deserialiser(IFormatter* AFormateur,
                                                 const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  LireChainesFluxBase(AFormateur, FElements);
  AFormateur->LireBoolean(FAvecFichiersExternes);
}

QString TInfosExploitationFluxNetBase::TexteProgression() const { return FluxBase_RS_TransfertBase(); }

// The two enumerations travel as 32-bit integers, the form LireEnumFluxBase expects when it checks
// their range.
void TInfosFluxParametresUtilisateur::Serialiser(IFormatter* AFormateur,
                                                 const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireByte(FGenre);
  AFormateur->EcrireCardinal(FNumero);
  AFormateur->EcrireCardinal(FNumeroBis);
  AFormateur->EcrireInteger(int32_t(FProduit));
  AFormateur->EcrireInteger(int32_t(FGenreBase));
  AFormateur->EcrireString(FNomBase);
}

// An enumeration value out of range raises here, before NomFichier can use it to choose a file.
void TInfosFluxParametresUtilisateur::Deserialiser(IFormatter* AFormateur,
                                                   const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  AFormateur->LireByte(FGenre);
  AFormateur->LireCardinal(FNumero);
  AFormateur->LireCardinal(FNumeroBis);
  LireEnumFluxBase(AFormateur, FProduit, TypeProduitQuarnSolvane::PQS_OUTIL);
  LireEnumFluxBase(AFormateur, FGenreBase, TypeGenreBaseDemandee::GBD_BaseSauvegarde);
  AFormateur->LireString(FNomBase);
}

QString TInfosFluxParametresUtilisateur::TexteProgression() const { return FluxBase_RS_TransfertParametres(); }

void TInfosProductionFluxBaseArchivee::Serialiser(IFormatter* AFormateur,
                                                  const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireString(FChemin);
  AFormateur->EcrireInteger(int32_t(FGenreBase));
}

// FChemin is kept as the text received; it becomes a path on disk only through ResoudreChemin,
// which may refuse it.
void TInfosProductionFluxBaseArchivee::Deserialiser(IFormatter* AFormateur,
                                                    const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  AFormateur->LireString(FChemin);
  LireEnumFluxBase(AFormateur, FGenreBase, TypeGenreBaseDemandee::GBD_BaseSauvegarde);
}

QString TInfosProductionFluxBaseArchivee::TexteProgression() const { return FluxBase_RS_TransfertBase(); }

void TInfosFluxBaseArchiveProduit::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireString(FNomFichier);
  AFormateur->EcrireString(FDate);
  AFormateur->EcrireString(FChemin);
}

void TInfosFluxBaseArchiveProduit::Deserialiser(IFormatter* AFormateur,
                                                const TCustomFormatSerialisationClass& AFormat) {
  TInfosFlux::Deserialiser(AFormateur, AFormat);
  AFormateur->LireString(FNomFichier);
  AFormateur->LireString(FDate);
  AFormateur->LireString(FChemin);
}

// --- The base producer ---------------------------------------------------------------

bool TGestionProductionFluxNetBase::Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) {
  // Classes derived from the description are accepted too. Produire casts AInfos without a test of
  // its own and relies on this filter.
  return ATraitement == TypeTraitementFlux::TF_Production && AInfos->InheritsFrom(TInfosProductionFluxNetBase::Class());
}

// Tries a reduced stream when the client sent fingerprints and a factory exists, and otherwise
// writes the whole base. The variable ecrit records that the reduced stream went out, which is
// what keeps the whole one from following it.
void TGestionProductionFluxNetBase::Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) {
  auto* demande = static_cast<TInfosProductionFluxNetBase*>(AInfos);
  const std::unique_ptr<TTraceurTexte> trace = OuvrirTraceFabricationFluxBase();
  const QString etoiles(65, QLatin1Char('*'));
  TNetBase* base = GetNetBaseOuverte(0);
  if (!base) throw ETransfertFluxRefuse(FluxBase_RS_AucuneBasePubliee());
  Ptr<TInfosFluxNetBaseProduit> produit = Nouveau<TInfosFluxNetBaseProduit>(true);
  produit->FSansCompression = demande->FSansCompression;
  produit->FNomBase = base->NomFichier();
  // Counted after the test for a published base, so a request refused for want of one leaves the
  // statistics alone.
  ++FStatistiques.NbTransferts;
  bool ecrit = false;
  // Without fingerprints the request goes straight to the whole stream. With them it counts as a
  // request for a partial transfer even if there is no factory to answer it.
  if (!demande->FEmpreintes.isEmpty()) {
    ++FStatistiques.NbDemandesTransfertsPartiels;
    if (FFabrique) {
      TracerFluxBase(trace.get(), FluxBase_RS_TransfertPartielDemande());
      try {
        bool complet = false;
        const QByteArray reduit =
            FFabrique->FabriquerFluxMinimal(base, demande->FEmpreintes, demande->FElements, trace.get(), complet);
        // An empty result is how the factory reports failure without raising. Nothing has been
        // written at this point, so ecrit stays false and the whole base is produced below.
        if (reduit.isEmpty()) {
          // The peer never sees this failure: the whole base follows.
          TracerFluxBase(trace.get(), FluxBase_RS_ErreurFabricationFluxMinimal());
          ++FStatistiques.NbErreursFluxMinimal;
        } else {
          if (AFlux->Write(reduit.constData(), int32_t(reduit.size())) != int32_t(reduit.size()))
            throw EWriteError(Exception_RS_ErreurEcritureFlux());
          ecrit = true;
          // The factory sets complet when its bytes amount to the whole base; the transfer is then
          // not announced as partial and stays out of the partial statistics.
          produit->FPartiel = !complet;
          if (produit->FPartiel) {
            const int64_t taille = reduit.size();
            const int64_t tailleComplete = base->TailleFichier();
            TracerFluxBase(trace.get(), etoiles);
            TracerFluxBase(trace.get(),
                           FluxBase_RS_FabricationFluxMinimal().arg(tailleComplete / 1024).arg(taille / 1024));
            ++FStatistiques.NbTransfertsPartiels;
            FStatistiques.TailleTotaleTransfertsPartiels += taille;
            FStatistiques.TailleMaxTransfertsPartiels = std::max(FStatistiques.TailleMaxTransfertsPartiels, taille);
            // A reduced stream above 60% of the file size is counted as hardly worth it. With a
            // complete size of 1000, a reduced size of 700 gives 70000 > 60000 and is counted,
            // while 600 exactly is not. Multiplying avoids a division, so a complete size of zero
            // needs no special case.
            if (taille * 100 > tailleComplete * 60) {
              ++FStatistiques.NbTransfertsPartielsPeuEfficaces;
              TracerFluxBase(trace.get(), FluxBase_RS_CacheNonEfficace());
            }
          }
        }
      } catch (const Exception&) {
        // Any failure of the reduced stream falls back to the whole one,
        // unless bytes of it already went out (then the stream is lost).
        if (ecrit) throw;
      }
    }
  }
  if (!ecrit) {
    TracerFluxBase(trace.get(), etoiles);
    TracerFluxBase(trace.get(), FluxBase_RS_ProductionFluxComplet());
    // The single-file stream of the whole base, the items named left out.
    TMemoryStream entier;
    // Built in memory first: if writing the base raises, none of it has reached AFlux, and the
    // size is known for the statistics.
    EcrireFluxMonoFichier(base, demande->FElements, &entier);
    // Writing leaves the position at the end, and CopyFrom reads from the current position, so
    // without this there would be nothing to copy.
    entier.SetPosition(0);
    if (entier.Size() > 0) AFlux->CopyFrom(entier, entier.Size());
    produit->FPartiel = false;
    FStatistiques.TailleTotaleTransfertsComplets += entier.Size();
    FStatistiques.TailleMaxTransfertsComplets = std::max(FStatistiques.TailleMaxTransfertsComplets, entier.Size());
  }
  // Handed over last, so the caller gets a description only when the production went to its end.
  AInfosProduit = produit;
}

// The longest transfer is the one that took the most time, not the one with the most bytes. Its
// size is kept with it so that its speed comes from a matching pair: after 10 MB in 4 seconds, 50
// MB in 2 seconds changes only the totals. On equal durations the earlier one stays.
void TGestionProductionFluxNetBase::EnregistrerTransfert(uint32_t, TInfosFlux*, int64_t AOctets, TDateTime ADuree) {
  if (ADuree > FStatistiques.DureeTransfertLePlusLong) {
    FStatistiques.DureeTransfertLePlusLong = ADuree;
    FStatistiques.TailleTransfertLePlusLong = AOctets;
  }
  FStatistiques.DureeTotaleTransferts = FStatistiques.DureeTotaleTransferts + ADuree;
  FStatistiques.TailleTotaleTransferts += AOctets;
}

// Tells the server that this client now works on the published base, named by its file. Nothing is
// reported if the base is no longer open.
void TGestionProductionFluxNetBase::ApresProduction(uint32_t AIdentClient, TInfosFlux*) {
  Ptr<IServeur> serveur = ServeurFluxBase();
  TNetBase* base = GetNetBaseOuverte(0);
  if (serveur && base && AIdentClient <= uint32_t(INT32_MAX))
    serveur->GererGenreBaseDemandee(int32_t(AIdentClient), TypeGenreBaseDemandee::GBD_BasePubliee, base->NomFichier());
}

// Averages and speeds are written only when their divisor is above zero, so a missing element
// means that there was nothing to measure.
void TGestionProductionFluxNetBase::EcrireStatistiques(TNoeudXml& ANoeud) {
  const TypeStatistiquesFluxNetBase& s = FStatistiques;
  ElementFluxBase(ANoeud, "NbTransferts", QString::number(s.NbTransferts));
  ElementFluxBase(ANoeud, "NbDemandesTransfertsPartiels", QString::number(s.NbDemandesTransfertsPartiels));
  ElementFluxBase(ANoeud, "NbTransfertsPartiels", QString::number(s.NbTransfertsPartiels));
  ElementFluxBase(ANoeud, "NbTransfertsPartielsPeuEfficaces", QString::number(s.NbTransfertsPartielsPeuEfficaces));
  ElementFluxBase(ANoeud, "TailleMaxTransfertsComplets", QString::number(s.TailleMaxTransfertsComplets));
  const int32_t complets = s.NbTransferts - s.NbTransfertsPartiels;
  // The count is zero before the first transfer, or when all of them were partial; the average is
  // then left out.
  if (complets > 0)
    ElementFluxBase(ANoeud, "TailleMoyenneTransfertsComplets", QString::number(s.TailleTotaleTransfertsComplets / complets));
  ElementFluxBase(ANoeud, "TailleMaxTransfertsPartiels", QString::number(s.TailleMaxTransfertsPartiels));
  if (s.NbTransfertsPartiels > 0)
    ElementFluxBase(ANoeud, "TailleMoyenneTransfertsPartiels",
                    QString::number(s.TailleTotaleTransfertsPartiels / s.NbTransfertsPartiels));
  ElementFluxBase(ANoeud, "DureeTransfertLePlusLong", TexteDureeFluxBase(s.DureeTransfertLePlusLong));
  ElementFluxBase(ANoeud, "TailleTransfertLePlusLong", QString::number(s.TailleTransfertLePlusLong));
  // Keeps a zero duration away from the division in TexteVitesseFluxBase.
  if (s.DureeTransfertLePlusLong > 0)
    ElementFluxBase(ANoeud, "VitesseTransfertLePlusLong",
                    TexteVitesseFluxBase(s.TailleTransfertLePlusLong, s.DureeTransfertLePlusLong));
  ElementFluxBase(ANoeud, "TailleTotaleTransferts", QString::number(s.TailleTotaleTransferts));
  ElementFluxBase(ANoeud, "DureeTotaleTransferts", TexteDureeFluxBase(s.DureeTotaleTransferts));
  if (s.DureeTotaleTransferts > 0)
    ElementFluxBase(ANoeud, "VitesseMoyenneTransferts", TexteVitesseFluxBase(s.TailleTotaleTransferts, s.DureeTotaleTransferts));
  if (s.NbTransferts > 0)
    ElementFluxBase(ANoeud, "DureeMoyenneTransferts", TexteDureeFluxBase(s.DureeTotaleTransferts / s.NbTransferts));
}

// --- The base receiver ---------------------------------------------------------------

bool TGestionExploitationFluxNetBase::Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) {
  return ATraitement == TypeTraitementFlux::TF_Exploitation &&
         AInfos->InheritsFrom(TInfosExploitationFluxNetBase::Class());
}

// Two conditions must hold together: the connection holds the exclusive mode, and its status gives
// a right to modify. Holding the mode with a consultation status is refused. Exploiter calls this
// again once the stream has arrived.
void TGestionExploitationFluxNetBase::VerifierDemandeur(uint32_t AIdentClient, TInfosFlux*, TypeTraitementFlux) {
  Ptr<IConsultationDetailleeModeExclusif> etat;
  TypeClientIP client;
  // Without the exclusive-mode service nobody counts as holder, so the base is refused.
  const bool detenteur = TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat &&
                         AIdentClient <= uint32_t(INT32_MAX) && etat->GetModeExclusifConnexion(int32_t(AIdentClient));
  // The order of the tests matters: client.Statut is read only after ClientFluxBase has succeeded
  // in filling client.
  if (!detenteur || !ClientFluxBase(AIdentClient, client) ||
      (client.Statut != TypeStatutConnexion::AutoriseModif &&
       client.Statut != TypeStatutConnexion::AutoriseModifRestreinte))
    throw ETransfertFluxRefuse(FluxBase_RS_EnvoiBaseSansModeExclusif());
}

namespace {

// The received stream whole in memory (it is read twice); the stream itself
// when it is one already.
TMemoryStream* FluxRecuEnMemoire(TStream* AFlux, std::unique_ptr<TMemoryStream>& ACopie) {
  // In this case ACopie stays empty and the pointer belongs to the caller's stream; otherwise
  // ACopie owns the result and must outlive it. The position is not put back to the start in
  // either case, so users set it themselves.
  if (auto* memoire = dynamic_cast<TMemoryStream*>(AFlux)) return memoire;
  ACopie = std::make_unique<TMemoryStream>();
  char tampon[65536];
  // The size is tested before each write, so the copy does not go past the limit even by one
  // buffer. A read of zero or less ends the loop.
  for (int32_t n; (n = AFlux->Read(tampon, int32_t(sizeof tampon))) > 0;) {
    // An inflated stream may be far larger than the bytes that came.
    if (ACopie->Size() + n > TailleMaxFluxTransfere)
      throw ETransfertFluxRefuse(FluxBase_RS_BaseRecueTropGrande().arg(TailleMaxFluxTransfere));
    if (ACopie->Write(tampon, n) != n) throw EWriteError(Exception_RS_ErreurEcritureFlux());
  }
  return ACopie.get();
}

// Reads the base at the start of ARecu into a fresh base of the list at a
// free rank, never published, removed afterwards: raises when it does not
// read. Nothing else is touched.
void VerifierBaseRecueFluxBase(IListeNetBases& AListe, TMemoryStream& ARecu) {
  const int32_t rang = AListe.PremierRangLibre(0);
  // The destructor removes the throwaway base on every way out, including an exception from the
  // reading. It is declared before the temporary states and the formatter, so those are destroyed
  // first, while the base they were given still exists.
  struct TRetrait {
    IListeNetBases& Liste;
    int32_t Rang;
    ~TRetrait() { Liste.SupprimerNetBase(Rang); }
  } retrait{AListe, rang};
  TNetBase* fraiche = AListe.CreerNetBase(rang, nullptr);
  if (!fraiche) throw ETransfertFluxRefuse(FluxBase_RS_AucuneBasePubliee());
  TEtatNetBaseTemporaire sansInitiaux(fraiche, EtatNetBaseSansInitiaux21);
  TEtatNetBaseTemporaire sansPublication(fraiche, EtatNetBaseSansApresLecture);
  // The stream may stand at its end, where FluxRecuEnMemoire leaves a copy it has just made.
  ARecu.SetPosition(0);
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &ARecu);
  Ptr<IResultat> erreurs;
  fraiche->LireBaseDepuisStream(formateur.get(), nullptr, erreurs, nullptr);
}

// The external files after the base (the formatter's next block) committed
// to the folders of ABase's kinds; what could not be applied goes to the
// debugger output and the event journals, never to the reading of the base.
void RecevoirFichiersExternesFluxBase(TNetBase* ABase, IBinaryFormatter* AFormateur) {
  // A base that does not handle external files leaves the block unread and reports nothing.
  auto* baseXi = dynamic_cast<TBaseXiKS*>(ABase->BaseXi());
  if (!baseXi || !baseXi->XiFichierExterne()) return;
  QStringList echecs;
  try {
    TMemoryStream fichiers;
    // Takes the block at the formatter's current place, so the base must already have been read
    // through this same formatter.
    AFormateur->LireFlux(&fichiers);
    fichiers.SetPosition(0);
    // Items that Commit could not apply and an exception that stops everything end in the same
    // list, so both are reported the same way below.
    echecs = TGestionTransactionnelFichierExterneServeur(baseXi).Commit(&fichiers).Echecs;
  } catch (const Exception& e) {
    echecs << e.Message();
  }
  if (echecs.isEmpty()) return;
  const QString detail = echecs.join(QStringLiteral("\n"));
  // The debugger output gets the text in any case; the journal gets it only where that service is
  // registered.
  EnvoyerSortieDebogueur(FluxBase_RS_FichiersExternesEnErreur() + detail);
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                      FluxBase_RS_TitreFichiersExternesEnErreur(), detail, 1);
}

}  // namespace

// Checks the sender, proves the bytes on a throwaway base, then reads them into the published one.
// The null result means that no description goes back to the client.
Ptr<TInfosFlux> TGestionExploitationFluxNetBase::Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos, TStream* AFlux) {
  // The holder may have given the mode back while the base arrived.
  VerifierDemandeur(AIdentClient, AInfos, TypeTraitementFlux::TF_Exploitation);
  auto* infos = static_cast<TInfosExploitationFluxNetBase*>(AInfos);
  Ptr<IListeNetBases> liste;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste);
  TNetBase* base = liste ? liste->GetNetBase(0) : nullptr;
  if (!base) throw ETransfertFluxRefuse(FluxBase_RS_AucuneBasePubliee());
  std::unique_ptr<TMemoryStream> copie;
  TMemoryStream* recu = FluxRecuEnMemoire(AFlux, copie);
  // Declared outside the try block, so it still applies while a failure is being handled.
  TEtatNetBaseTemporaire reception(base, EtatNetBaseSansInitiaux21);
  // Tells the two kinds of failure apart: while it is false the published base has not been
  // touched and stays served; once true its content can no longer be relied on.
  bool publieeLue = false;
  try {
    VerifierBaseRecueFluxBase(*liste, *recu);
    // The trial reading moved the position, and the second reading starts again from the first
    // byte with a formatter of its own.
    recu->SetPosition(0);
    Detenu<TBinaryFormatterWithSize> formateur =
        NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, recu);
    // Set before the reading and not after it, since a reading that breaks off halfway must count
    // as having touched the base.
    publieeLue = true;
    Ptr<IResultat> erreurs;
    base->LireBaseDepuisStream(formateur.get(), nullptr, erreurs, nullptr);
    // Uses the formatter that has just read the base, as the external files are its next block.
    // Their failures are reported inside the call and do not undo the base.
    if (infos->FAvecFichiersExternes) RecevoirFichiersExternesFluxBase(base, formateur.get());
  } catch (const Exception&) {
    EnvoyerSortieDebogueur(FluxBase_RS_BaseRecueEnErreur());
    // The sender is disconnected whichever of the two readings failed.
    if (Ptr<IServeur> serveur = ServeurFluxBase(); serveur && AIdentClient <= uint32_t(INT32_MAX))
      serveur->DeconnecterClient(int32_t(AIdentClient), TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
    // A reading of the published base itself that failed closed it and
    // released its file; nothing half-read stays served.
    if (publieeLue && base->EstChargee()) {
      TEtatNetBaseTemporaire fluxRecu(base, EtatNetBaseFluxRecu);
      base->Fermer();
    }
    // Raised again so that the KS receiver, which calls this method first, does not go on to save
    // the base.
    throw;
  }
  return nullptr;
}

// Marks the modifications as validated in the exclusive-mode state; where that service is not
// registered, nothing happens.
void TGestionExploitationFluxNetBase::ApresExploitation(uint32_t, TInfosFlux*) {
  Ptr<IManipulationEtatModeExclusif> etat;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat) etat->SetModificationsValidees(true);
}

// Adds the saving to the inherited reading. An exception from that reading passes straight
// through, so the file is written only after a base that read correctly.
Ptr<TInfosFlux> TGestionExploitationFluxNetBaseKS::Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos,
                                                             TStream* AFlux) {
  Ptr<TInfosFlux> resultat = TGestionExploitationFluxNetBase::Exploiter(AIdentClient, AInfos, AFlux);
  TNetBase* base = GetNetBaseOuverte(0);
  // The whole base to its file: written beside it and renamed over it, so a
  // crash leaves the earlier file or the new one, whole.
  Ptr<IResultat> erreurs;
  // Gathers the reason for a failed save, which may come as a result object or as an exception;
  // staying empty means success.
  QString raison;
  try {
    base->Enregistrer(0, 0, erreurs, 0, nullptr, 0);
    if (erreurs) raison = MessageResultatComplet(erreurs.get(), false, QStringLiteral("\n"));
  } catch (const Exception& e) {
    raison = e.Message();
  }
  if (!raison.isEmpty()) throw ETransfertFluxRefuse(FluxBase_RS_EnregistrementBaseRecueImpossible().arg(raison));
  // Reached only when the save succeeded. This is the factory the producer uses for its reduced
  // streams, so it has to follow the new base. It may be null.
  if (FFabrique) FFabrique->ReconstruireSquelette(base);
  return resultat;
}

// --- User parameters -----------------------------------------------------------------

bool TGestionFluxParametresUtilisateur::Accepte(TInfosFlux* AInfos, TypeTraitementFlux) {
  // The treatment is not looked at: this one handler serves both sending and receiving parameters.
  return AInfos->InheritsFrom(TInfosFluxParametresUtilisateur::Class());
}

// A client may ask only for its own number or its extended one. An IdentEtendu of 0 means there is
// none and never matches: with user 12 and no extended number, 12 passes and 0 is refused; with
// extended number 40, both 12 and 40 pass.
void TGestionFluxParametresUtilisateur::VerifierDemandeur(uint32_t AIdentClient, TInfosFlux* AInfos,
                                                          TypeTraitementFlux) {
  auto* infos = static_cast<TInfosFluxParametresUtilisateur*>(AInfos);
  TypeClientIP client;
  const uint32_t numero = infos->NumeroChoisi();
  if (!ClientFluxBase(AIdentClient, client) || !EstAutoriseFluxBase(client.Statut) ||
      (numero != client.IdentUtilisateur && (client.IdentEtendu == 0 || numero != client.IdentEtendu)))
    throw ETransfertFluxRefuse(FluxBase_RS_ParametresAutreUtilisateur());
}

// Derives the file from the path of the base concerned. The result is empty when no base is
// published, when the previous year's base is not found, or for any other kind of base; callers
// take that as having no file.
QString TGestionFluxParametresUtilisateur::NomFichier(TInfosFluxParametresUtilisateur* AInfos) {
  QString chemin;
  if (AInfos->FGenreBase == TypeGenreBaseDemandee::GBD_BasePubliee) {
    if (TNetBase* base = GetNetBaseOuverte(0)) chemin = base->NomFichier();
  } else if (AInfos->FGenreBase == TypeGenreBaseDemandee::GBD_BaseAnneePrecedente) {
    chemin = CheminBaseAnneePrecedente(AInfos->FNomBase);
  }
  if (chemin.isEmpty()) return QString();
  return NomFichierParametresUtilisateur(chemin, AInfos->FGenre, AInfos->NumeroChoisi(), uint8_t(AInfos->FProduit));
}

// A missing file is not an error: the stream stays empty and the client is not refused.
void TGestionFluxParametresUtilisateur::Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>&) {
  const QString fichier = NomFichier(static_cast<TInfosFluxParametresUtilisateur*>(AInfos));
  if (fichier.isEmpty() || !TFile::Exists(fichier)) return;
  // Read whole first: an unreadable file gives an empty stream, never a part of it.
  TMemoryStream contenu;
  try {
    TFileStream source(fichier, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    // A count of 0 asks for the whole source. That is also why the copy below is skipped when the
    // content is empty.
    contenu.CopyFrom(source, 0);
  } catch (const Exception&) {
    return;
  }
  contenu.SetPosition(0);
  if (contenu.Size() > 0) AFlux->CopyFrom(contenu, contenu.Size());
}

// Once the parameters have gone out, the exclusive-mode lock is switched to false for this client.
void TGestionFluxParametresUtilisateur::ApresProduction(uint32_t AIdentClient, TInfosFlux*) {
  Ptr<IManipulationEtatModeExclusif> etat;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat && AIdentClient <= uint32_t(INT32_MAX))
    etat->ChangerVerrouModeExclusif(false, TypeGenreProcess::GP_Client, int32_t(AIdentClient));
}

// Stores the parameters sent by a client in the file that Produire would send back for the same
// description.
Ptr<TInfosFlux> TGestionFluxParametresUtilisateur::Exploiter(uint32_t AIdentClient, TInfosFlux* AInfos,
                                                             TStream* AFlux) {
  auto* infos = static_cast<TInfosFluxParametresUtilisateur*>(AInfos);
  // The sender may have changed user while the file arrived.
  VerifierDemandeur(AIdentClient, AInfos, TypeTraitementFlux::TF_Exploitation);
  // This is the parameter file, not the base; the base's own path is worked out separately below
  // so that its existence can be tested.
  const QString fichier = NomFichier(infos);
  // Only beside a base file that exists (a previous year's answers only then).
  const QString base = infos->FGenreBase == TypeGenreBaseDemandee::GBD_BaseAnneePrecedente
                           ? CheminBaseAnneePrecedente(infos->FNomBase)
                           : (GetNetBaseOuverte(0) ? GetNetBaseOuverte(0)->NomFichier() : QString());
  // The content is dropped without a refusal when there is no base to attach it to. A request for
  // GBD_BaseSauvegarde also stops here: base may be set by then, but NomFichier has returned
  // nothing.
  if (fichier.isEmpty() || base.isEmpty() || !TFile::Exists(base)) return nullptr;
  TMemoryStream contenu;
  char tampon[65536];
  // The whole content is gathered first, so a stream that raises partway leaves the existing file
  // alone.
  for (int32_t n; (n = AFlux->Read(tampon, int32_t(sizeof tampon))) > 0;)
    if (contenu.Write(tampon, n) != n) throw EWriteError(Exception_RS_ErreurEcritureFlux());
  const QString dossier = QFileInfo(fichier).absolutePath();
  // What survives a crash: EcrireFichierEntier leaves the earlier file or
  // the new one, whole.
  if (!TDirectory::CreateDirectory(dossier) || !EcrireFichierEntier(fichier, contenu))
    throw ETransfertFluxRefuse(FluxBase_RS_EcritureParametresImpossible().arg(fichier));
  return nullptr;
}

// --- Archived bases ------------------------------------------------------------------

bool TGestionFluxBaseArchivee::Accepte(TInfosFlux* AInfos, TypeTraitementFlux ATraitement) {
  return ATraitement == TypeTraitementFlux::TF_Production &&
         AInfos->InheritsFrom(TInfosProductionFluxBaseArchivee::Class());
}

// For a previous year FChemin is a name looked up by CheminBaseAnneePrecedente; for the other
// kinds it is a coded path. Either way the result is a usable path or an exception, never an empty
// string. The checking, the production and the step after it each resolve again, so none relies on
// an earlier answer.
QString TGestionFluxBaseArchivee::ResoudreChemin(TInfosProductionFluxBaseArchivee* AInfos) {
  if (AInfos->FGenreBase != TypeGenreBaseDemandee::GBD_BaseAnneePrecedente) return ResoudreCheminArchive(AInfos->FChemin);
  const QString chemin = CheminBaseAnneePrecedente(AInfos->FChemin);
  if (chemin.isEmpty()) throw ETransfertFluxRefuse(FluxBase_RS_CheminArchiveRefuse().arg(AInfos->FChemin));
  return chemin;
}

// Turns a coded path into a real one. With CODE in place of one of the permitted codes,
// "|CODE|\2023\base.kal" gives fin = 5, code = "CODE" and relatif = "2023\base.kal" once its
// delimiter is removed.
QString TGestionFluxBaseArchivee::ResoudreCheminArchive(const QString& ACheminCode) {
  // Builds the exception and leaves the throw to each test. Every refusal carries the same text
  // with the path as it was asked, so the answer does not tell which test failed.
  const auto refuser = [&] { return ETransfertFluxRefuse(FluxBase_RS_CheminArchiveRefuse().arg(ACheminCode)); };
  // "|CODE|" then the path under that folder, beginning with its delimiter.
  if (!ACheminCode.startsWith(QLatin1Char('|'))) throw refuser();
  const qsizetype fin = ACheminCode.indexOf(QLatin1Char('|'), 1);
  if (fin < 0) throw refuser();
  const QString code = ACheminCode.mid(1, fin - 1);
  QString relatif = ACheminCode.mid(fin + 1);
  if (!relatif.startsWith(QLatin1Char('\\')) && !relatif.startsWith(QLatin1Char('/'))) throw refuser();
  // Without its leading delimiter the rest is a relative path, to be placed under the folder of
  // the code.
  relatif.remove(0, 1);
  bool connu = false;
  // Letter case is ignored here, and the code is put in capitals before the folder is looked up.
  // Only the listed codes get as far as that lookup.
  for (const QString& permis : cCodesArchivesFluxBase) connu = connu || code.compare(permis, Qt::CaseInsensitive) == 0;
  if (!connu) throw refuser();
  QString chemin;
  if (!ResoudreSousRacine(GetRepertoireGestionnaire(code.toUpper()), relatif, chemin)) throw refuser();
  const QFileInfo info(chemin);
  // suffix() gives what follows the last dot, so "base.2023.zip" is judged as ".zip"; a name
  // without a dot gives "." alone.
  const QString extension = QLatin1Char('.') + info.suffix();
  const bool extensionPermise = EstExtensionArchive(extension) ||
                                extension.compare(QStringLiteral(".sauv"), Qt::CaseInsensitive) == 0 ||
                                extension.compare(QStringLiteral(".kal"), Qt::CaseInsensitive) == 0;
  // isFile() follows symbolic links and would accept a link to a file elsewhere, hence the
  // separate test. Folders and missing files fail isFile().
  if (!extensionPermise || info.isSymLink() || !info.isFile()) throw refuser();
  return chemin;
}

// Resolving is itself the check, since ResoudreChemin raises on a path it refuses. The path found
// is dropped because Produire resolves it again.
void TGestionFluxBaseArchivee::VerifierDemandeur(uint32_t, TInfosFlux* AInfos, TypeTraitementFlux) {
  ResoudreChemin(static_cast<TInfosProductionFluxBaseArchivee*>(AInfos));
}

// Sends the first ".kal" entry of an archive, or the file itself when it is not an archive. The
// description is handed over only once the bytes are in the stream.
void TGestionFluxBaseArchivee::Produire(TInfosFlux* AInfos, TStream* AFlux, Ptr<TInfosFlux>& AInfosProduit) {
  auto* demande = static_cast<TInfosProductionFluxBaseArchivee*>(AInfos);
  // Outside the try block, so a refused path keeps its own message and is not wrapped as a file
  // access failure.
  const QString chemin = ResoudreChemin(demande);
  try {
    TFileStream fichier(chemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    Ptr<TInfosFluxBaseArchiveProduit> produit = Nouveau<TInfosFluxBaseArchiveProduit>(true);
    // The date of the file on disk, so for an archive it is that of the archive and not of the
    // entry inside it.
    produit->FDate = TexteDateFichierFluxBase(chemin);
    // The client gets back the path it asked with, not the one resolved on the server.
    produit->FChemin = demande->FChemin;
    if (EstExtensionArchive(QLatin1Char('.') + QFileInfo(chemin).suffix())) {
      TDecompresseurLibzip zip;
      zip.OuvrirArchiveDepuisStream(&fichier);
      const auto& elements = zip.Elements();
      for (int32_t i = 0; i < int32_t(elements.size()); ++i) {
        // Folders are tested apart because a folder's name may also end in ".kal". With the
        // entries "doc/", "notes.txt" and "base.kal", the third is extracted and the method
        // returns.
        if (elements[size_t(i)].EstRepertoire ||
            !elements[size_t(i)].Nom.endsWith(QStringLiteral(".kal"), Qt::CaseInsensitive))
          continue;
        TMemoryStream base;
        zip.ExtraireElementDansFlux(i, &base);
        if (base.Size() > 0) AFlux->CopyFrom(base, base.Size());
        produit->FNomFichier = elements[size_t(i)].Nom;
        AInfosProduit = produit;
        return;
      }
      // A zip without a base: an empty stream, no description.
      return;
    }
    // A file sent as it is carries the requested path as its name, where an archive gives the name
    // of the entry.
    produit->FNomFichier = demande->FChemin;
    // An empty file writes nothing but still gets its description, unlike an archive without a
    // base.
    const int64_t taille = fichier.Size();
    if (taille > 0) {
      // A stream in memory takes its size at once, rather than growing by
      // copies, and the file is read straight into it (no copy through a
      // buffer); any other stream copies.
      const int64_t debut = AFlux->Position();
      // The size counts from the current position, so what the stream already holds before it is
      // kept. The position is then set back to where the file's bytes must begin.
      AFlux->SetSize(debut + taille);
      AFlux->SetPosition(debut);
      if (auto* memoire = dynamic_cast<TMemoryStream*>(AFlux)) {
        // Taken after SetSize, since growing the stream may move its memory and leave an earlier
        // pointer dangling.
        uint8_t* cible = memoire->MemoireModifiable() + debut;
        for (int64_t lus = 0; lus < taille;) {
          // Read takes a 32-bit count, so a large file comes in pieces of at most 1 GiB: 3 GiB
          // needs at least three passes. A short read is fine, as the next pass continues from
          // lus.
          const int32_t n = fichier.Read(cible + lus, int32_t(std::min<int64_t>(taille - lus, 1 << 30)));
          // A read that gives nothing before the expected size, as when the file was shortened
          // meanwhile, raises; otherwise the loop would never end.
          if (n <= 0) throw EReadError(Exception_RS_ErreurLectureFlux());
          lus += n;
        }
        // Writing through the pointer does not move the stream's position, so it is put after the
        // last byte as CopyFrom would have done.
        memoire->SetPosition(debut + taille);
      } else {
        AFlux->CopyFrom(fichier, taille);
      }
    }
    AInfosProduit = produit;
  } catch (const Exception& e) {
    // Failures of the file, the archive or the output stream all reach the client as one refusal
    // carrying the original message.
    throw ETransfertFluxRefuse(FluxBase_RS_EchecAccesFichier().arg(e.Message()));
  }
}

void TGestionFluxBaseArchivee::ApresProduction(uint32_t AIdentClient, TInfosFlux* AInfos) {
  auto* demande = static_cast<TInfosProductionFluxBaseArchivee*>(AInfos);
  Ptr<IServeur> serveur = ServeurFluxBase();
  if (!serveur || AIdentClient > uint32_t(INT32_MAX)) return;
  // For an archived base the server is given the date of its file as text, where the published
  // base gives its file name.
  serveur->GererGenreBaseDemandee(int32_t(AIdentClient), demande->FGenreBase,
                                  TexteDateFichierFluxBase(ResoudreChemin(demande)));
}

// ---------------------------------------------------------------------------------------

void DeclarerMetaInfoFluxBase() {
  // Covers the descriptions and not the handlers; a new description needs its line here as well as
  // its KS_CLASSE_DEFINIE below.
  TInfosProductionFluxNetBase::Class().DeclarerMetaInfoClasse();
  TInfosFluxNetBaseProduit::Class().DeclarerMetaInfoClasse();
  TInfosExploitationFluxNetBase::Class().DeclarerMetaInfoClasse();
  TInfosFluxParametresUtilisateur::Class().DeclarerMetaInfoClasse();
  TInfosProductionFluxBaseArchivee::Class().DeclarerMetaInfoClasse();
  TInfosFluxBaseArchiveProduit::Class().DeclarerMetaInfoClasse();
}

// AFabrique may be null: the producer then sends whole bases and the receiver skips its
// rebuilding. Both handlers must get the same factory, because the receiver refreshes what the
// producer will use next.
void AjouterGestionsFluxBase(TGestionnaireTransfertFluxServeur* AGestionnaire, IFabriqueFluxMinimalNetBase* AFabrique) {
  AGestionnaire->AjouterGestionFlux(Nouveau<TGestionProductionFluxNetBase>(AFabrique).get());
  // The KS receiver is registered rather than its base class, which would read the base without
  // saving it. Both accept the same description, so only one of them belongs here.
  AGestionnaire->AjouterGestionFlux(Nouveau<TGestionExploitationFluxNetBaseKS>(AFabrique).get());
  AGestionnaire->AjouterGestionFlux(Nouveau<TGestionFluxParametresUtilisateur>().get());
  AGestionnaire->AjouterGestionFlux(Nouveau<TGestionFluxBaseArchivee>().get());
}

KS_CLASSE_DEFINIE(TInfosProductionFluxNetBase)
KS_CLASSE_DEFINIE(TInfosFluxNetBaseProduit)
KS_CLASSE_DEFINIE(TInfosExploitationFluxNetBase)
KS_CLASSE_DEFINIE(TInfosFluxParametresUtilisateur)
KS_CLASSE_DEFINIE(TInfosProductionFluxBaseArchivee)
KS_CLASSE_DEFINIE(TInfosFluxBaseArchiveProduit)
KS_CLASSE_DEFINIE(TGestionProductionFluxNetBase)
KS_CLASSE_DEFINIE(TGestionExploitationFluxNetBase)
KS_CLASSE_DEFINIE(TGestionExploitationFluxNetBaseKS)
KS_CLASSE_DEFINIE(TGestionFluxParametresUtilisateur)
KS_CLASSE_DEFINIE(TGestionFluxBaseArchivee)

}  // namespace ks
