/*
 * Maps the stored records of letter templates and sent letters to their in-memory records, and
 * keeps the predefined templates present in the base. Each current format is described by one
 * column table, which pairs stored and in-memory fields and gives the SQL export its names and
 * texts. The formats below 10.0.0 reuse that table, and their hooks fill in what the old record
 * lacked or held differently. Creating a template descriptor also declares the manager of the
 * predefined templates to the base. When run, that manager matches each predefined letter to a
 * row, supplies its file where allowed and marks the row as protected.
 */
#include "model/stockage/NetTableKS_LettreType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_LettreType.h"
#include "model/objets/FluxSerialisable.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetLettreTypeCP, Ident, _OrigineCreation, Libelle, _Categorie, IdentLettreTypeSuivante,
               DelaiLettreTypeSuivante, IdentFichierExterne, DateCreation, _GenreDestinataire, _GenreCible,
               ProposeeParDefaut, ProduitsUtilisateurs, _OptionsVisibilite, FichierPresent, IdentEntete)
KS_TYPE_RECORD_DEFINIE(TypeNetLettreTypeAvant10_0_0, Ident, _OrigineCreation, Libelle, _Categorie, IdentLettreTypeSuivante,
               DelaiLettreTypeSuivante, IdentFichierExterne, DateCreation, _GenreDestinataire, _GenreCible,
               ProposeeParDefaut, ProduitsUtilisateurs, _OptionsVisibilite, FichierPresent)
KS_TYPE_RECORD_DEFINIE(TypeNetLettreEnvoyeeCP, Ident, _GenreDestinataire, NomDestinataire, IdentDestinataire, _GenreCible,
               NomCible, NomClasseCible, IdentCible, _Categorie, DateEnvoi, IdentFichierExterne, LibelleLettreType,
               IdentLettreType, ProduitEnvoyeur, IdentEntete, Media)
KS_TYPE_RECORD_DEFINIE(TypeNetLettreEnvoyeeAvant10_0_0, Ident, _GenreDestinataire, NomDestinataire, IdentDestinataire,
               _GenreCible, NomCible, NomClasseCible, IdentCible, _Categorie, DateEnvoi, IdentFichierExterne,
               LibelleLettreType, IdentLettreType, ProduitEnvoyeur)

KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitZOL, "ZOL")
KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitVELMARA, "VELMARA")
KS_CHAINE_RESSOURCE(NetTableKS_LettreType, ProduitKS, "KALOSTRENNIUM")

const std::array<TLettreTypePredefinie, 11> cLettresTypesPredefinies = [] {
  using enum TypeOrigineCreationLettreType;
  using enum TypeCategorieMessage;
  using enum TypeGenreIndividu;
  // Each row gives file, origin, category, recipient, target and visibility to students. Recipient
  // and target differ when a letter speaks of someone else: PAR_RELEVEABS.COU goes to a guardian
  // about a student. The origin also yields the label used to find the template, so two rows
  // sharing both origin and recipient would resolve to the same template. The array size is
  // repeated in the extern declaration and must change with the number of rows.
  return std::array<TLettreTypePredefinie, 11>{{
      {"ENS_MOTDEPASSE.COU", OCLT_Pre_EnsMotDePasse, CM_MotDePasse, GI_Enseignant, GI_Enseignant, false},
      {"ETU_MOTDEPASSE.COU", OCLT_Pre_EtuMotDePasse, CM_MotDePasse, GI_Etudiant, GI_Etudiant, true},
      {"ETU_RELEVEABS.COU", OCLT_Pre_EtuReleveAbs, CM_Absence, GI_Etudiant, GI_Etudiant, true},
      {"PAR_RELEVEABS.COU", OCLT_Pre_ParReleveAbs, CM_Absence, GI_Parent, GI_Etudiant, true},
      {"PER_MOTDEPASSE.COU", OCLT_Pre_PersonnelMotDePasse, CM_MotDePasse, GI_Personnel, GI_Personnel, false},
      {"ETU_ABSENTEISME.COU", OCLT_Pre_EtuAbsenteisme, CM_Absenteisme, GI_Etudiant, GI_Etudiant, true},
      {"PAR_ABSENTEISME.COU", OCLT_Pre_ParAbsenteisme, CM_Absenteisme, GI_Parent, GI_Etudiant, true},
      {"ETU_DEMANDEJUSTIF.COU", OCLT_Pre_EtuDemandeJustif, CM_Absence, GI_Etudiant, GI_Etudiant, true},
      {"PAR_DEMANDEJUSTIF.COU", OCLT_Pre_ParDemandeJustif, CM_Absence, GI_Parent, GI_Etudiant, true},
      {"ETU_CONVOCATION_ORAL.COU", OCLT_Pre_EtuConvocOral, CM_Oral, GI_Etudiant, GI_Etudiant, true},
      {"PAR_MOTDEPASSE.COU", OCLT_Pre_ParMotDePasse, CM_MotDePasse, GI_Parent, GI_Parent, true},
  }};
}();

namespace net_table_lettre_type {

// The SQL text of a sent letter's media, joined by " et ".
QString MediaSQLNTLT(const TypeMediaLettreEnvoyee& AMedia) { return LibelleMediaLettreEnvoyee(AMedia, true, true, true); }

// The file of a predefined template: in the letter templates' folder when
// that folder exists and holds it, else in the program's originals; empty
// when neither holds it.
QString FichierPredefiniNTLT(TXiLettreType* ATable, const QString& ANom) {
  const QString lettres = ATable->RepertoireLettresTypes();
  // A folder that exists but lacks this file falls through to the originals, so a partly filled
  // folder overrides just the templates it holds.
  if (!lettres.isEmpty() && QDir(lettres).exists()) {
    const QString chemin = QDir(lettres).filePath(ANom);
    if (QFileInfo(chemin).isFile()) return chemin;
  }
  const QString originaux = ATable->RepertoireLettresTypesOriginales();
  // Stop here on an empty folder name: QDir treats an empty path as the current directory, and the
  // file would then be looked up wherever the program happens to run.
  if (originaux.isEmpty()) return {};
  const QString chemin = QDir(originaux).filePath(ANom);
  // isFile also rejects a directory bearing the template's name, so a non-empty result names an
  // existing file.
  return QFileInfo(chemin).isFile() ? chemin : QString();
}

// The whole file in a stream at position 0; nil when it cannot be read.
Ptr<TFluxSerialisable> ChargerFichierNTLT(const QString& AChemin) {
  QFile fichier(AChemin);
  // The empty path is what FichierPredefiniNTLT returns for a template found nowhere; it becomes a
  // null stream here, so the caller has one test for both cases.
  if (AChemin.isEmpty() || !fichier.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray octets = fichier.readAll();
  // readAll returns whatever it got before a failure, so the error state must be checked to avoid
  // storing a truncated letter. A file that is merely empty passes and gives a non-null stream of
  // 0 bytes.
  if (fichier.error() != QFileDevice::NoError) return nullptr;
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write(octets.constData(), int32_t(octets.size()));
  // Writing leaves the position at the end; without this rewind, a reader starting from the
  // current position would find nothing.
  flux->Flux().Seek(0, TSeekOrigin::soBeginning);
  return flux;
}

// Whether the external file ANumero is missing on disk (no row, no path under its root, or no file).
bool FichierAbsentNTLT(TXiFichierExterne* AFichiers, uint32_t ANumero) {
  if (!AFichiers) return true;
  QString chemin;
  // The path is the sole outcome looked at: chemin starts empty, so a lookup that leaves it
  // untouched counts as an absent file.
  AFichiers->CheminComplet(ANumero, false, chemin);
  return chemin.isEmpty() || !QFileInfo(chemin).isFile();
}

}  // namespace net_table_lettre_type

using namespace net_table_lettre_type;

// --- texts of the SQL export ----------------------------------------------------------

QString LibelleVisibiliteMessageKS(uint32_t AOptions) {
  return LibelleOptionsVisibiliteMessage(TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(AOptions));
}

// Serves as the text converter of the PRODUITENVOYEUR column. A record left at its default,
// PQS_NONASSIGNE, falls in the default case and exports an empty text.
QString LibelleProduitEnvoyeurKS(TypeProduitMessage AProduit) {
  switch (AProduit) {
    case TypeProduitMessage::PQS_ZOL: return NetTableKS_LettreType_RS_ProduitZOL();
    case TypeProduitMessage::PQS_VELMARA: return NetTableKS_LettreType_RS_ProduitVELMARA();
    case TypeProduitMessage::PQS_KS: return NetTableKS_LettreType_RS_ProduitKS();
    default: return {};
  }
}

// --- letter templates ------------------------------------------------------------------

const auto& TNetLettreType::Colonnes() {
  using N = TypeNetLettreTypeCP;
  using X = TypeLettreType;
  using enum TypeRegleReference;
  // Built once, on the first call, then shared by reference. Copie rows carry a value unchanged,
  // while Reference rows pair a stored Ident with the in-memory number of a row in another table.
  // ProduitsUtilisateurs is stored but is given no SQL column. A new stored field needs its member
  // in the record, its name in the record description and its row here.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_LETTRETYPE").Index("IX_KAL_LETTRETYPE", "LIBELLE, GENREDESTINATAIRE"),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::_OrigineCreation, &X::_OrigineCreation>(
          SqlTexte("ORIGINECREATION", 255, &LibelleOrigineCreationLettreType)),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 40, NonNul)),
      Copie<&N::_Categorie, &X::_Categorie>(SqlTexte("CATEGORIE", 255, &LibelleCategorieMessage)),
      // The follow-up template's Ident, as it stands.
      Copie<&N::IdentLettreTypeSuivante, &X::IdentLettreTypeSuivante>(SqlReference("IDENTLETTRETYPESUIVANTE")),
      Copie<&N::DelaiLettreTypeSuivante, &X::DelaiLettreTypeSuivante>(SqlCardinal("DELAILETTRETYPESUIVANTE")),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFICHIEREXTERNE", NonNul),
          Cle("FK_LETTRETYPEFICHIEREXTERNE", "TXiFichierExterne")),
      Copie<&N::DateCreation, &X::DateCreation>(SqlDate("DATECREATION")),
      Copie<&N::_GenreDestinataire, &X::_GenreDestinataire>(
          SqlTexte("GENREDESTINATAIRE", 255, &LibelleGenreIndividu, NonNul)),
      Copie<&N::_GenreCible, &X::_GenreCible>(SqlTexte("GENRECIBLE", 255, &LibelleGenreIndividu)),
      Copie<&N::ProposeeParDefaut, &X::ProposeeParDefaut>(SqlBooleen("PROPOSEEPARDEFAUT")),
      Copie<&N::ProduitsUtilisateurs, &X::ProduitsUtilisateurs>(),
      Copie<&N::_OptionsVisibilite, &X::_OptionsVisibilite>(
          SqlTexte("OPTIONSVISIBILITE", 255, &LibelleVisibiliteMessageKS)),
      Copie<&N::FichierPresent, &X::FichierPresent>(SqlBooleen("FICHIERPRESENT")),
      FixeLu<&X::EstExtrait>(Boolean(true)),  // every row read is extracted
      Reference<&N::IdentEntete, &X::NumeroEntete, &TBaseXiKS::XiEntete>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENTETE"), Cle("FK_LETTRETYPEENTETE", "TXiEntete")));
  return colonnes;
}
// Must stay below Colonnes(): its return type is deduced from its body, so code using it cannot
// compile before that body has been seen.
template class TNetXiKSColonnes<TNetLettreType, TypeLettreType, TypeNetLettreTypeCP>;

// Bridges the one field whose type differs between the two records, the one ChampsDifferents
// names.
void TNetLettreTypeAvant10_0_0::Completer(const TypeNetLettreTypeAvant10_0_0& AAncien, TypeNetLettreTypeCP& ACourant,
                                          Ptr<IResultat>&) {
  // The conversion keeps the bit pattern: 2 stays 2, and -1 becomes 4294967295.
  // LibelleVisibiliteMessageKS therefore receives the same option bits as for a current record.
  ACourant._OptionsVisibilite = uint32_t(AAncien._OptionsVisibilite);
}

// Runs on the in-memory record, for what the old record has no field to supply.
void TNetLettreTypeAvant10_0_0::ApresLectureArticle(const TypeNetLettreTypeAvant10_0_0&, const TypeNetLettreTypeCP&,
                                                    TypeLettreType& ARecord, Ptr<IResultat>&) {
  // 0 is the number that stands for no letterhead.
  ARecord.NumeroEntete = 0;
}
template class TNetXiKSAncien<TNetLettreTypeAvant10_0_0, TNetLettreType, TypeNetLettreTypeAvant10_0_0>;

// --- sent letters ----------------------------------------------------------------------

const auto& TNetLettreEnvoyee::Colonnes() {
  using N = TypeNetLettreEnvoyeeCP;
  using X = TypeLettreEnvoyee;
  using enum TypeRegleReference;
  // The SQL column order is spelled out because it follows the stored record, not the rows below:
  // IDENTDESTINATAIRE is the fourth column, yet its row is next to last. A column added below also
  // needs its place in this list. The names and the template's label are copied as plain text
  // beside the references, so they do not depend on what those references resolve to.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_LETTREENVOYEE")
          .Colonnes("IDENT, GENREDESTINATAIRE, NOMDESTINATAIRE, IDENTDESTINATAIRE, GENRECIBLE, NOMCIBLE, "
                    "NOMCLASSECIBLE, IDENTCIBLE, CATEGORIE, DATEENVOI, IDENTFICHIEREXTERNE, LIBELLELETTRETYPE, "
                    "IDENTLETTRETYPE, PRODUITENVOYEUR, IDENTENTETE, MEDIA"),
      Ident<&N::Ident, &X::Ident>(),
      Copie<&N::_GenreDestinataire, &X::_GenreDestinataire>(SqlTexte("GENREDESTINATAIRE", 50, &LibelleGenreIndividu)),
      Copie<&N::NomDestinataire, &X::NomDestinataire>(SqlTexte("NOMDESTINATAIRE", 50)),
      Copie<&N::_GenreCible, &X::_GenreCible>(SqlTexte("GENRECIBLE", 50, &LibelleGenreIndividu)),
      Copie<&N::NomCible, &X::NomCible>(SqlTexte("NOMCIBLE", 50)),
      Copie<&N::NomClasseCible, &X::NomClasseCible>(SqlTexte("NOMCLASSECIBLE", 73)),
      Copie<&N::_Categorie, &X::_Categorie>(SqlTexte("CATEGORIE", 50, &LibelleCategorieMessage)),
      Copie<&N::DateEnvoi, &X::DateEnvoi>(SqlDate("DATEENVOI")),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFICHIEREXTERNE", NonNul),
          Cle("FK_LETTREENVOYEEFICHIEREXT", "TXiFichierExterne")),
      Copie<&N::LibelleLettreType, &X::LibelleLettreType>(SqlTexte("LIBELLELETTRETYPE", 40)),
      Reference<&N::IdentLettreType, &X::NumeroLettreType, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRETYPE", NonNul),
          Cle("FK_LETTREENVOYEELETTRETYPE", "TXiLettreType")),
      Copie<&N::ProduitEnvoyeur, &X::ProduitEnvoyeur>(SqlTexte("PRODUITENVOYEUR", 15, &LibelleProduitEnvoyeurKS)),
      Reference<&N::IdentEntete, &X::NumeroEntete, &TBaseXiKS::XiEntete>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTENTETE"), Cle("FK_LETTREENVOYEEENTETE", "TXiEntete")),
      Copie<&N::Media, &X::Media>(SqlTexte("MEDIA", 50, &MediaSQLNTLT)),
      // The people last: in the table of their kinds.
      Individu<&N::IdentDestinataire, &X::NumeroDestinataire, &N::_GenreDestinataire, &X::_GenreDestinataire>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTDESTINATAIRE")),
      Individu<&N::IdentCible, &X::NumeroCible, &N::_GenreCible, &X::_GenreCible>(RR_Optionnelle, RR_Optionnelle,
                                                                                  SqlReference("IDENTCIBLE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetLettreEnvoyee, TypeLettreEnvoyee, TypeNetLettreEnvoyeeCP>;

// Sets the members for which the old format has no value or follows another rule. Both people are
// looked up here, since the current Individu rows treat them as optional and accept more kinds.
void TNetLettreEnvoyeeAvant10_0_0::ApresLectureArticle(const TypeNetLettreEnvoyeeAvant10_0_0& AAncien,
                                                       const TypeNetLettreEnvoyeeCP&, TypeLettreEnvoyee& ARecord,
                                                       Ptr<IResultat>& AErreur) {
  // Only teachers, students and guardians were named then, as required references.
  const TContexteStockage contexte(*this);
  // Turns a stored kind and Ident into the number of the person, or 0 when the kind is not one of
  // the three.
  const auto personne = [&](int32_t AGenre, uint32_t AIdent) -> uint32_t {
    // The range test relies on the integers of the three kinds being consecutive, from
    // GI_Enseignant to GI_Parent; renumbering the enumeration would change which old letters find
    // their people. A kind outside the range returns before any lookup and leaves AErreur
    // untouched.
    if (AGenre < GenreIndividuEnEntier(TypeGenreIndividu::GI_Enseignant) ||
        AGenre > GenreIndividuEnEntier(TypeGenreIndividu::GI_Parent))
      return 0;
    return IndividuParGenreStocke(contexte, AGenre, AIdent, TypeRegleReference::RR_Obligatoire, true, AErreur);
  };
  ARecord.NumeroDestinataire = personne(AAncien._GenreDestinataire, AAncien.IdentDestinataire);
  // The target is looked up even when the recipient's lookup has reported an error; both calls
  // share the same AErreur.
  ARecord.NumeroCible = personne(AAncien._GenreCible, AAncien.IdentCible);
  ARecord.NumeroEntete = 0;
  // Replaces the whole set, so an old letter has exactly one medium.
  ARecord.Media = {TypeMediaMessage::MLE_Lettre};
}
template class TNetXiKSAncien<TNetLettreEnvoyeeAvant10_0_0, TNetLettreEnvoyee, TypeNetLettreEnvoyeeAvant10_0_0>;

// --- predefined letter templates -------------------------------------------------------

void TGestionnaireArticlesInitiauxLettreType::CreerArticlesInitiaux(bool ALecture) {
  TBaseXiKS* base = BaseXiKS();
  TXiLettreType* table = base ? base->XiLettreType() : nullptr;
  if (!table) return;
  // When this is false the loop still runs, but it just finds the existing templates and protects
  // them: no file is read and no row is created or changed.
  const bool chercherFichiers = base->Option() == 0 && !ALecture;
  // Either service may be null. Each is tested where it is used, so a missing one disables its own
  // branch and leaves the other working.
  const Ptr<IServiceLettreType> service = GetService<IServiceLettreType>(base->ListeProxies());
  const Ptr<IServiceLettreTypeCP> serviceCP = GetService<IServiceLettreTypeCP>(base->ListeProxies());
  for (const TLettreTypePredefinie& p : cLettresTypesPredefinies) {
    const int32_t origine = OrigineCreationLettreTypeEnEntier(p.Origine);
    const QString libelle = LibelleOrigineCreationLettreType(origine);
    const int32_t destinataire = GenreIndividuEnEntier(p.Destinataire);
    // 0 means not found. The first row with the exact label and recipient kind wins; the label is
    // the text of the origin, so a relabelled template no longer matches. The search ends before
    // any creation, so the table is not modified while its numbers are being walked.
    uint32_t numero = 0;
    for (uint32_t n : table->Numeros()) {
      const TypeLettreType& r = table->Lire(n);
      if (r.Libelle == libelle && r._GenreDestinataire == destinataire) {
        numero = n;
        break;
      }
    }
    if (chercherFichiers) {
      const Ptr<TFluxSerialisable> flux = ChargerFichierNTLT(FichierPredefiniNTLT(table, QString::fromLatin1(p.Fichier)));
      try {
        // The order of the tests matters: Lire is reached just for a non-zero number. A template
        // whose file is on disk enters neither branch, so its present content is kept, even if it
        // differs from the predefined file.
        if (flux && numero != 0 &&
            FichierAbsentNTLT(base->XiFichierExterne(), table->Lire(numero).NumeroFichierExterne)) {
          // The row keeps its number and its other fields are not passed here; the call hands over
          // the file's content alone.
          if (serviceCP) serviceCP->ModifierEnregistrementStreamFichier(numero, flux.get());
        } else if (flux && numero == 0 && service) {
          uint32_t cree = 0;
          TypeOptionsVisibiliteMessage visibilite;
          // The set starts empty, so the teacher and staff password letters, whose flag is false,
          // are created with no visibility option.
          if (p.VisibleEtudiants) visibilite.Inclure(TypeOptionVisibiliteMessage::OVM_Etudiants);
          // A null result means success, and then alone is the new number adopted. For example, if
          // PAR_RELEVEABS.COU has no row and Creer sets cree to 12, numero becomes 12 and that row
          // is protected below. On a refusal numero stays 0 and nothing is protected.
          if (!service->Creer(QString::fromLatin1(p.Fichier), flux.get(), p.Origine, libelle, p.Categorie, Now(),
                              p.Destinataire, p.Cible, visibilite, cree))
            numero = cree;
        }
      } catch (const Exception&) {
        // The template stays as it was; the next run tries again.
      }
    }
    // Placed after the try block, so a template that was already there is protected even when
    // restoring its file threw.
    if (numero != 0) table->AjouterLettreTypeProtegee(numero);
  }
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateurLettreType::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is created whatever the base; the manager is declared just when the in-memory
  // base is a TBaseXiKS, the type CreerArticlesInitiaux needs to reach its tables and services.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurLettreType, TNetLettreType>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiLettreType::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxLettreType>(base).get());
  return descripteur;
}

// Sent letters have no predefined rows, so no manager is declared here.
TNetXi* TInstanciateurLettreEnvoyee::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLettreEnvoyee, TNetLettreEnvoyee>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxLettreType)

}  // namespace ks
