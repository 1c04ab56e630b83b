/*
 * Splits a base file into named byte ranges with fingerprints, then uses them to send a peer only
 * what its older copy lacks. While a file is read, the builder turns each block into an element of
 * the skeleton, and a splitter fingerprints its pieces. The minimal stream compares those pieces
 * by position with the fingerprints parsed from the peer, and copies the differing bytes straight
 * from the server stream, so the skeleton's offsets must still describe that stream. The
 * single-file writer uses a skeleton differently: to write a base without some of its items,
 * falling back to the whole base.
 */
#include "database/formats/SqueletteNetFichier.h"

#include <cstring>
#include <span>

#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Hachage.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/donnees/EnsembleString.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/formats/NetFormatter.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// These texts are read through accessors such as SqueletteNetFichier_RS_TraceNom(). The arguments
// given at the call must match the placeholders in number, order and type.
KS_CHAINE_RESSOURCE(SqueletteNetFichier, ElementHorsFlux, "Élément %s hors du flux")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceCommandesSquelette, "CommandesDansSqueletteServeur = %s")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceCommandesFichier, "CommandesDansFichierServeur = %s")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceElement, "ElementSquelette")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceNom, "Nom    %s")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceGenre, "Genre  %s")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceTaille, "Taille %d bytes")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceStatut, "Statut = %s")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceNombreEmpreintes, "NombreEmpreintesServeur = %d")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceNombreDifferentes, "NombreOrdreEmpreintesDifferentes = %d")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceOrdre, "Ordre = %d")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceTaillePiece, "Taille = %d bytes")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceCommandes, "COMMANDES")
KS_CHAINE_RESSOURCE(SqueletteNetFichier, TraceTailleCommandes, "Taille commandes = %d bytes")

namespace squelettenetfichier {

// A Boolean as the traces of the minimal stream write it.
QString BooleenTrace(bool AValeur) { return AValeur ? QStringLiteral("-1") : QStringLiteral("0"); }

// The value indexes the list of names directly, so the enumeration must be numbered from 0 without
// gaps: SFES_CompletServeur is 2 and takes the third name. A value past the list is shown as its
// number.
template <class E>
QString NomValeurSquelette(E AValeur) {
  const QStringList& noms = TypeInfo<E>()->NomsEnum;
  const int i = int(AValeur);
  return i < noms.size() ? noms[i] : QString::number(i);
}

// Traces at a depth; nothing without a trace.
class TTraceFluxMinimal {
 public:
  // The indentation found on entry is the base for every depth, and the destructor puts it back,
  // so an exception in the middle of a stream does not leave the caller's trace shifted.
  explicit TTraceFluxMinimal(TCustomTraceur* ATrace) : FTrace(ATrace), FIndentation(ATrace ? ATrace->Indentation() : 0) {}
  ~TTraceFluxMinimal() {
    if (FTrace) FTrace->SetIndentation(FIndentation);
  }
  TTraceFluxMinimal(const TTraceFluxMinimal&) = delete;
  TTraceFluxMinimal& operator=(const TTraceFluxMinimal&) = delete;

  void Tracer(int32_t AProfondeur, const QString& ATexte, std::initializer_list<TArgumentFormat> AArguments = {}) {
    if (!FTrace) return;
    // Depths count from the base and not from the previous line: with a base of 2, depth 3 sets 5
    // whatever was traced before.
    FTrace->SetIndentation(FIndentation + AProfondeur);
    FTrace->TracerChaine(ATexte, AArguments);
  }

 private:
  TCustomTraceur* FTrace;
  int32_t FIndentation;
};

// Turns a negative write answer into an exception. This lets FabriquerFluxMinimal keep false for a
// refusal made before the first byte; a failure after that point raises.
void EcrireFluxMinimal(int32_t AReponse) {
  if (AReponse < 0) throw EExceptionEcritureFichier();
}

// ATaille raw bytes of ASource from ADebut into the stream of ACible.
void CopierBrutFluxMinimal(IFormatter* ACible, TStream* ASource, int64_t ADebut, int64_t ATaille) {
  // An empty range is valid: the caller has already written its size 0, and no bytes follow.
  if (ATaille <= 0) return;
  // The size announced to the peer is already written, so the source must hold all the bytes
  // before the copy starts; a shorter copy would shift everything read after it.
  if (ASource->Seek(ADebut, TSeekOrigin::soBeginning) != ADebut || ASource->Restant() < ATaille)
    throw EExceptionEcritureFichier();
  ACible->GetFlux()->CopyFrom(*ASource, ATaille);
}

// The sub-file of AFichier less the items AExclus, as a sized block through
// AFormateur; false when it cannot be made (nothing written then).
bool EcrireSousFichierMonoFichier(IFichierNetBase* AFichier, IListeNetFormatterClass* AListe,
                                  const QStringList& AExclus, TBinaryFormatter* AFormateur) {
  // The sub-file is built here in full before AFormateur receives anything. A failure halfway is
  // then dropped with this buffer, and the caller can still write the whole base in its place.
  TMemoryStream memoire;
  try {
    if (!AFichier || !AListe) return false;
    const TNetFormatterClass* classe = AListe->ReconnaitreFichierNetBase(AFichier);
    if (!classe) throw EExceptionFormatFichierInconnu();
    Detenu<TNetFormatter> lecteur = classe->CreerSurFichier(AFichier);
    Ptr<INetFormatterMonoFichier> monoFichier = lecteur ? Supports<INetFormatterMonoFichier>(lecteur.get()) : nullptr;
    if (!monoFichier) return false;
    std::unique_ptr<TSqueletteNetFichier> squelette = monoFichier->FabriquerSquelette(nullptr);
    Detenu<TBinaryFormatter> cible = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &memoire);
    monoFichier->EcrireDepuisSquelette(*squelette, cible.get(), {}, AExclus);
  } catch (const Exception&) {
    // The whole base is written instead.
    return false;
  }
  // Kept outside the try on purpose: once this write has begun, bytes may already be in the
  // target. Answering false here would make the caller add the whole base after a partial block.
  if (AFormateur->EcrireFlux(&memoire) < 0) throw EExceptionEcritureFichier();
  return true;
}

}  // namespace squelettenetfichier

// ---------------------------------------------------------------------------

TDecoupeurDonneesBrutesStandard::TDecoupeurDonneesBrutesStandard(int32_t ATailleBloc)
    : TObjetInterfacable(true), FTailleBloc(std::max<int32_t>(ATailleBloc, 1)) {}

// Cuts the range into consecutive blocks, numbered from 0, and replaces whatever APieces held. An
// empty range leaves it empty.
void TDecoupeurDonneesBrutesStandard::Decouper(TypeGenreElementSquelette AGenre, const uint8_t* ADonnees,
                                               int64_t ATaille, std::vector<TypeInfosDonneesBrute>& APieces) {
  APieces.clear();
  if (ATaille <= 0) return;
  // Rounds the division up to count the shorter last piece. For 70,000 bytes in blocks of 32,768,
  // (70,000 + 32,767) / 32,768 gives 3 pieces, of 32,768, 32,768 and 4,464 bytes.
  APieces.reserve(size_t((ATaille + FTailleBloc - 1) / FTailleBloc));
  int32_t ordre = 0;
  for (int64_t debut = 0; debut < ATaille; debut += FTailleBloc, ++ordre) {
    const int64_t taille = std::min<int64_t>(FTailleBloc, ATaille - debut);
    // The offset kept is relative to the range, not to the file, so a reader of the piece must add
    // the start of its element.
    APieces.push_back(TypeInfosDonneesBrute{ordre, HacherSHA256Tampon(ADonnees + debut, taille), debut, taille});
  }
}

TElementSquelette::TElementSquelette(const QString& ANom, IDecoupeurDonneesBrutes* ADecoupeur, TStream* AFlux,
                                     int64_t ATaille, int64_t ADebut, TypeGenreElementSquelette AGenre)
    : FNom(ANom), FGenre(AGenre), FDebut(ADebut), FTaille(ATaille) {
  // Without a splitter the range is only recorded: it is neither checked against the stream nor
  // read. GererCommande relies on this for COMMANDES, whose end moves as blocks are added.
  if (!ADecoupeur) return;
  // Checked before the bytes are touched, because the in-memory path below reads through a plain
  // pointer and would run past the buffer.
  if (ADebut < 0 || ATaille < 0 || ADebut + ATaille > AFlux->Size())
    throw EExceptionLectureStream(Nouveau<TErreur>(Format(SqueletteNetFichier_RS_ElementHorsFlux(), ANom)).get());
  // A stream in memory is split where it lies; another is read first.
  if (auto* memoire = dynamic_cast<TMemoryStream*>(AFlux)) {
    ADecoupeur->Decouper(AGenre, memoire->Memory() + ADebut, ATaille, FInfosDonneesBrute);
    return;
  }
  // Gives the position back on every way out. GererParametresBase then moves relative to the
  // current position, so building an element must not displace the stream.
  TPositionFluxRendue garde(AFlux);
  std::vector<uint8_t> octets(static_cast<size_t>(ATaille));
  AFlux->SetPosition(ADebut);
  for (int64_t lu = 0; lu < ATaille;) {
    // Reads at most 1 MiB at a time, which keeps each request within 32 bits for a large range.
    // 2,500,000 bytes take three reads: 1,048,576 twice, then 402,848.
    const int32_t morceau = int32_t(std::min<int64_t>(ATaille - lu, 1 << 20));
    if (AFlux->Read(octets.data() + lu, morceau) != morceau)
      throw EExceptionLectureStream(Nouveau<TErreur>(Format(SqueletteNetFichier_RS_ElementHorsFlux(), ANom)).get());
    lu += morceau;
  }
  ADecoupeur->Decouper(AGenre, octets.data(), ATaille, FInfosDonneesBrute);
}

int32_t TSqueletteNetFichier::GetNombreElements(TypeGenresElementSquelette AGenres) const {
  if (AGenres.EstVide()) return int32_t(FElementsSquelette.size());
  int32_t n = 0;
  for (const auto& e : FElementsSquelette)
    if (AGenres.Contient(e->Genre())) ++n;
  return n;
}

// ---------------------------------------------------------------------------

TConstructeurSquelette::TConstructeurSquelette(TSqueletteNetFichier* ASquelette, IDecoupeurDonneesBrutes* ADecoupeur)
    : FSquelette(ASquelette), FDecoupeurDonneesBrutes(ADecoupeur) {
  // FabriquerFluxMinimal compares exactly this many bytes of each fingerprint, so the size must
  // come from the same splitter that makes the pieces.
  FSquelette->FTailleEmpreinte = ADecoupeur ? ADecoupeur->TailleEmpreinte() : 0;
}

// Copies the heads as values. They do not become elements, so they are never fingerprinted or
// compared; a peer gets a head through the AFluxEntete given to FabriquerFluxMinimal.
void TConstructeurSquelette::GererEnteteFichier(const TypeEnteteNetFichier& AEnteteFichier, bool AGestionEnteteNetBase,
                                                const TypeVersion& AVersionBase, uint8_t APaysDistribution,
                                                uint8_t ATypeLogicielEcrivain, uint8_t AProduitEcrivain,
                                                const TypeEnteteNetBase& AEnteteNetBase) {
  FSquelette->FEnteteNetFichier = AEnteteFichier;
  FSquelette->FGestionEnteteNetBase = AGestionEnteteNetBase;
  FSquelette->FVersionBase = AVersionBase;
  FSquelette->FPaysDistribution = APaysDistribution;
  FSquelette->FTypeLogicielEcrivain = ATypeLogicielEcrivain;
  FSquelette->FProduitEcrivain = AProduitEcrivain;
  FSquelette->FEnteteNetBase = AEnteteNetBase;
}

void TConstructeurSquelette::GererParametresBase(IBinaryFormatter* AFormateur, int64_t ATaille, int64_t ATailleEntete,
                                                 int64_t ADebut) {
  TStream* flux = AFormateur->GetFlux();
  // The range covers the heading as well as the content. With ADebut 100, a heading of 8 bytes and
  // a content of 50, the element is 58 bytes long and ends at 158.
  FSquelette->AjouterElement(std::make_unique<TElementSquelette>(NomElementParametres, FDecoupeurDonneesBrutes.get(),
                                                                 flux, ATaille + ATailleEntete, ADebut,
                                                                 TypeGenreElementSquelette::GES_ParametresBase));
  // A relative move: the stream must stand at the first byte of the content when this method is
  // called.
  flux->Seek(ATaille, TSeekOrigin::soCurrent);
}

void TConstructeurSquelette::GererNetDonnee(IBinaryFormatter* AFormateur, const QString& ANomDonnee,
                                            int64_t ATailleNetDonnee, int64_t ATailleEntete,
                                            int64_t APositionEntete) {
  TStream* flux = AFormateur->GetFlux();
  // The end is measured from after the tag, but the element starts at the tag itself, so
  // SetPositionSignature must have been called for this block. With a signature at 200,
  // APositionEntete 204, a heading of 12 and a content of 100, the end is 316 and the element
  // holds 116 bytes.
  const int64_t fin = APositionEntete + ATailleEntete + ATailleNetDonnee;
  FSquelette->AjouterElement(std::make_unique<TElementSquelette>(ANomDonnee, FDecoupeurDonneesBrutes.get(), flux,
                                                                 fin - FPositionSignature, FPositionSignature,
                                                                 TypeGenreElementSquelette::GES_NetDonnee));
  // An absolute move, so the next block is found wherever the stream stood on entry.
  flux->SetPosition(fin);
}

void TConstructeurSquelette::GererCommande(IBinaryFormatter* AFormateur, int64_t ATailleCommande,
                                           int64_t ATailleEntete, int64_t APositionEntete) {
  TStream* flux = AFormateur->GetFlux();
  const int64_t fin = APositionEntete + ATailleEntete + ATailleCommande;
  if (!FElementCommandes) {
    // The journal is sent whole: no fingerprints.
    auto element = std::make_unique<TElementSquelette>(NomElementCommandes, nullptr, flux, fin - FPositionSignature,
                                                       FPositionSignature, TypeGenreElementSquelette::GES_Commandes);
    // This plain pointer stays valid after the move: the skeleton holds its elements through
    // unique_ptr, so growth of its vector moves the pointers and not the elements.
    FElementCommandes = element.get();
    FSquelette->AjouterElement(std::move(element));
  } else {
    // Only the end moves. A first block from 500 to 560 followed by one ending at 700 makes a
    // single range of 200 bytes, including anything that lies between the two.
    FElementCommandes->EtendreJusqua(fin);
  }
  flux->SetPosition(fin);
}

// ---------------------------------------------------------------------------

std::vector<TypeEmpreinteElementSquelette> TUtilitairesSqueletteNetFichier::DeserialiserEmpreintes(
    IFormatter* AFormateur, int32_t& ATailleEmpreinte) {
  // Set to 0 first and given its real value only after the last element is read, so each early
  // return reports 0. A valid list of no elements is also empty but comes with a size other than
  // 0, which tells the two apart.
  ATailleEmpreinte = 0;
  std::vector<TypeEmpreinteElementSquelette> reponse;
  // The least an element takes: the name's count, the kind, the fingerprint count.
  constexpr int64_t TailleElementMin = 12;
  try {
    TStream* flux = AFormateur->GetFlux();
    uint32_t format = 0, taille = 0, nombre = 0;
    if (AFormateur->LireCardinal(format) < 0 || format != 1) return {};
    if (AFormateur->LireCardinal(taille) < 0 || taille < 1 || taille > uint32_t(TailleEmpreinteMax)) return {};
    // Bounds the reservation below by what the stream can really hold. With 30 bytes left, a count
    // of 3 needs at least 36 and is refused. The product is made in 64 bits so that a huge count
    // cannot wrap round.
    if (AFormateur->LireCardinal(nombre) < 0 || int64_t(nombre) * TailleElementMin > flux->Restant()) return {};
    reponse.reserve(nombre);
    for (uint32_t i = 0; i < nombre; ++i) {
      TypeEmpreinteElementSquelette element;
      uint32_t genre = 0, empreintes = 0;
      if (AFormateur->LireString(element.Nom) < 0) return {};
      // The range is checked before the cast, so that no value outside the enumeration gets into
      // an element.
      if (AFormateur->LireCardinal(genre) < 0 || genre > uint32_t(TypeGenreElementSquelette::GES_Commandes)) return {};
      element.Genre = TypeGenreElementSquelette(genre);
      // The same bound for the fingerprints, whose size is known exactly: 10 of 32 bytes need 320
      // bytes left in the stream.
      if (AFormateur->LireCardinal(empreintes) < 0 || int64_t(empreintes) * taille > flux->Restant()) return {};
      element.Empreintes.reserve(empreintes);
      for (uint32_t j = 0; j < empreintes; ++j) {
        QByteArray empreinte(qsizetype(taille), Qt::Uninitialized);
        if (AFormateur->LireOctets(empreinte.data(), int32_t(taille)) < 0) return {};
        element.Empreintes.push_back(std::move(empreinte));
      }
      reponse.push_back(std::move(element));
    }
    ATailleEmpreinte = int32_t(taille);
  } catch (const Exception&) {
    // Any read failure is the empty answer.
    return {};
  }
  return reponse;
}

bool TUtilitairesSqueletteNetFichier::FabriquerFluxMinimal(
    IFormatter* AFormateurDest, IFormatter* AFormateurBaseServeur, const TSqueletteNetFichier& ASqueletteServeur,
    const std::vector<TypeEmpreinteElementSquelette>& AEmpreintesClient, const QStringList& ANetDonneesAFiltrer,
    TStream* AFluxEntete, TCustomTraceur* ATrace) {
  using namespace squelettenetfichier;
  using G = TypeGenreElementSquelette;
  using S = TypeStatutFluxElementSquelette;
  TypeEnsembleString filtres;
  filtres.Add(std::span<const QString>(ANetDonneesAFiltrer.constData(), size_t(ANetDonneesAFiltrer.size())));
  const TSqueletteNetFichier& sq = ASqueletteServeur;
  const int32_t n = sq.GetNombreElements();
  const bool avecCommandes = sq.GetNombreElements({G::GES_Commandes}) > 0;
  // Only data items can be filtered. A name in the list that equals PARAMETRES or COMMANDES does
  // not remove those ranges.
  const auto filtre = [&](const TElementSquelette* e) {
    return e->Genre() == G::GES_NetDonnee && filtres.Contains(e->Nom());
  };

  // The peer's elements must be the server's (but the commands): checked
  // whole before anything is written, so that a refusal writes nothing.
  if (int64_t(AEmpreintesClient.size()) != n - (avecCommandes ? 1 : 0)) return false;
  for (int32_t i = 0; i < n; ++i) {
    const TElementSquelette* e = sq.GetElement(i);
    // A filtered item keeps its place in the peer's list: it counts in the size test above and
    // uses up its index, but its name and kind are not compared.
    if (e->Genre() == G::GES_Commandes || filtre(e)) continue;
    // The same index serves both lists, which holds as long as COMMANDES comes last. Should an
    // element follow it, the index can run past the peer's list, and the stream is refused.
    if (size_t(i) >= AEmpreintesClient.size()) return false;
    const TypeEmpreinteElementSquelette& client = AEmpreintesClient[size_t(i)];
    if (client.Nom != e->Nom() || client.Genre != e->Genre()) return false;
  }

  TStream* source = AFormateurBaseServeur->GetFlux();
  TPositionFluxRendue garde(source);
  // The size is taken from the stream now and not from the skeleton, so commands appended since
  // the skeleton was built are seen.
  const int64_t tailleServeur = source->Size();
  int64_t debutCommandes = -1;
  bool commandesAjoutees = false;
  for (int32_t i = 0; i < n; ++i)
    if (sq.GetElement(i)->Genre() == G::GES_Commandes) debutCommandes = sq.GetElement(i)->Debut();
  if (!avecCommandes) {
    // Commands appended after the skeleton was built: one more range.
    const int64_t finElements = n > 0 ? sq.GetElement(n - 1)->Debut() + sq.GetElement(n - 1)->Taille() : 0;
    // Bytes after the last element are taken as commands. If that element starts at 8,000 and
    // holds 1,000 bytes in a file of 9,600, the added range starts at 9,000 and holds 600.
    if (tailleServeur > finElements) {
      debutCommandes = finElements;
      commandesAjoutees = true;
    }
  }
  // Starts from the whole server file, and only filtered items are taken off. Elements the peer
  // already has still count, since they are part of the file it rebuilds: 10,000 bytes less an
  // item of 1,500 gives 8,500.
  int64_t total = tailleServeur;
  TTraceFluxMinimal trace(ATrace);
  trace.Tracer(0, SqueletteNetFichier_RS_TraceCommandesSquelette(), {BooleenTrace(avecCommandes)});
  trace.Tracer(0, SqueletteNetFichier_RS_TraceCommandesFichier(), {BooleenTrace(debutCommandes >= 0)});

  IFormatter* dest = AFormateurDest;
  const int64_t tailleEntete = AFluxEntete ? AFluxEntete->Size() : 0;
  // Written even without a head, as 0, so the layout that follows is the same in both cases.
  EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(tailleEntete)));
  if (tailleEntete > 0) {
    AFluxEntete->SetPosition(0);
    dest->GetFlux()->CopyFrom(*AFluxEntete, tailleEntete);
  }
  // Must equal the number of entries written below. COMMANDES is already in n when the skeleton
  // knows it; a range found only at the end of the file needs the extra 1.
  EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(n + (commandesAjoutees ? 1 : 0))));

  const int32_t tailleEmpreinte = sq.FTailleEmpreinte;
  for (int32_t i = 0; i < n; ++i) {
    const TElementSquelette* e = sq.GetElement(i);
    if (e->Genre() == G::GES_Commandes) continue;  // sent at the end
    trace.Tracer(1, SqueletteNetFichier_RS_TraceElement());
    trace.Tracer(2, SqueletteNetFichier_RS_TraceNom(), {e->Nom()});
    trace.Tracer(2, SqueletteNetFichier_RS_TraceGenre(), {NomValeurSquelette(e->Genre())});
    trace.Tracer(2, SqueletteNetFichier_RS_TraceTaille(), {e->Taille()});
    std::vector<const TypeInfosDonneesBrute*> differentes;
    // The status a filtered item keeps: its pieces are not compared at all.
    S statut = S::SFES_FiltrerServeur;
    if (!filtre(e)) {
      // This index is within bounds because the first loop checked it for the same unfiltered
      // elements.
      const std::vector<QByteArray>& client = AEmpreintesClient[size_t(i)].Empreintes;
      for (const TypeInfosDonneesBrute& piece : e->InfosDonneesBrute()) {
        const size_t k = size_t(piece.Ordre);
        // Pieces are matched by number, so one the peer does not have counts as different. The
        // length tests come before memcmp because the peer chooses its own fingerprint size: one
        // shorter than the server's is a difference, not a read past its end.
        const bool pareille = k < client.size() && client[k].size() >= tailleEmpreinte &&
                              piece.Empreinte.size() >= tailleEmpreinte &&
                              std::memcmp(client[k].constData(), piece.Empreinte.constData(), size_t(tailleEmpreinte)) == 0;
        if (!pareille) differentes.push_back(&piece);
      }
      // For an element of 3 pieces, 0 differences send nothing, 1 or 2 send those pieces, and 3
      // send the range whole, which saves the number and size of each piece. An element of a
      // single piece is thus never partial.
      if (differentes.empty())
        statut = S::SFES_CompletClient;
      else if (int64_t(differentes.size()) == e->NombreEmpreintes())
        statut = S::SFES_CompletServeur;
      else
        statut = S::SFES_PartielClient;
    }
    trace.Tracer(2, SqueletteNetFichier_RS_TraceStatut(), {NomValeurSquelette(statut)});
    EcrireFluxMinimal(dest->EcrireString(e->Nom()));
    EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(statut)));
    switch (statut) {
      case S::SFES_PartielClient:
        trace.Tracer(3, SqueletteNetFichier_RS_TraceNombreEmpreintes(), {e->NombreEmpreintes()});
        trace.Tracer(3, SqueletteNetFichier_RS_TraceNombreDifferentes(), {int32_t(differentes.size())});
        EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(e->NombreEmpreintes())));
        EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(differentes.size())));
        for (const TypeInfosDonneesBrute* piece : differentes) {
          trace.Tracer(4, SqueletteNetFichier_RS_TraceOrdre(), {piece->Ordre});
          trace.Tracer(4, SqueletteNetFichier_RS_TraceTaillePiece(), {piece->Taille});
          EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(piece->Ordre)));
          EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(piece->Taille)));
          // Both offsets are needed: for an element at 5,000, the piece at 65,536 within it is
          // read from 70,536 in the file.
          CopierBrutFluxMinimal(dest, source, e->Debut() + piece->Debut, piece->Taille);
        }
        break;
      case S::SFES_CompletServeur:
        EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(e->Taille())));
        CopierBrutFluxMinimal(dest, source, e->Debut(), e->Taille());
        break;
      case S::SFES_FiltrerServeur:
        total -= e->Taille();
        break;
      case S::SFES_CompletClient:
        break;
    }
  }

  if (debutCommandes >= 0) {
    // Runs to the end of the file and not to the end of the COMMANDES element. If that element
    // started at 9,000 with 400 bytes and the file has since grown to 9,700, 700 bytes are sent.
    const int64_t tailleCommandes = tailleServeur - debutCommandes;
    trace.Tracer(1, SqueletteNetFichier_RS_TraceCommandes());
    trace.Tracer(2, SqueletteNetFichier_RS_TraceTailleCommandes(), {tailleCommandes});
    EcrireFluxMinimal(dest->EcrireString(NomElementCommandes));
    EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(S::SFES_CompletServeur)));
    EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(tailleCommandes)));
    CopierBrutFluxMinimal(dest, source, debutCommandes, tailleCommandes);
  }
  EcrireFluxMinimal(dest->EcrireCardinal(uint32_t(total)));
  // The digest covers the server file as it stands. With an item filtered out the peer rebuilds a
  // different file, which could not match it.
  const bool empreinteComplete = filtres.Count() == 0 && OptionsLibrairies.GestionTransfertFlux.CalculEmpreinteFluxComplet;
  // Written in both cases, because the peer needs it to know whether a digest follows.
  EcrireFluxMinimal(dest->EcrireBoolean(empreinteComplete));
  if (empreinteComplete) {
    const QByteArray md5 = HacherMD5Flux(*source);
    EcrireFluxMinimal(dest->EcrireOctets(md5.constData(), int32_t(md5.size())));
  }
  return true;
}

// ---------------------------------------------------------------------------

void EcrireFluxMonoFichier(IFichierNetBase* AFichier, IListeNetFormatterClass* AListe, const QStringList& AExclus,
                           TStream* ACible) {
  try {
    Detenu<TBinaryFormatterWithSize> formateur =
        NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, ACible);
    // The name always comes first; a null file gives an empty name and, further down, no block
    // after it.
    if (formateur->EcrireString(AFichier ? AFichier->GetNomFichier() : QString()) < 0) return;
    // False guarantees that the formatter received nothing, so going on to the full write cannot
    // leave two blocks after the name.
    if (!AExclus.isEmpty() &&
        squelettenetfichier::EcrireSousFichierMonoFichier(AFichier, AListe, AExclus, formateur.get()))
      return;
    if (!AFichier) return;
    // The whole base; what its write answers does not change what was sent.
    Ptr<IResultat> erreur;
    AFichier->Ecrire(formateur.get(), nullptr, erreur);
  } catch (const std::exception&) {
    // The single-file stream never raises (any exception is absorbed): the
    // target keeps what was written before the failure.
  }
}

// One definition for each class that carries KS_CLASSE_DECLAREE in the header; a class added there
// needs its line here.
KS_CLASSE_DEFINIE(TDecoupeurDonneesBrutesStandard)
KS_CLASSE_DEFINIE(TElementSquelette)
KS_CLASSE_DEFINIE(TSqueletteNetFichier)
KS_CLASSE_DEFINIE(TConstructeurSquelette)

}  // namespace ks
