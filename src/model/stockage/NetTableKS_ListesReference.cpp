/*
 * Binds the reference lists to their storage. For each list, a column table pairs the stored
 * record, the in-memory record and the SQL columns, and is built once in a function-local static
 * that later calls share. Adapters for older layouts fill what an old record lacks or holds in
 * another form, either in the current stored record or directly in the in-memory one. The
 * instanciators at the end create the descriptors, and for three lists they also declare with the
 * base a manager of initial rows. Those managers read the in-memory tables first, so running them
 * again does not duplicate a row they find by its text.
 */
#include "model/stockage/NetTableKS_ListesReference.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "model/interfaces/ServiceKS_MotifAnnulation.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetGenreEtablissementAvant11_0_0, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetModaliteAdmissionAvant11_0_0, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetPays, Ident, Code, Nom, Nationalite)
KS_TYPE_RECORD_DEFINIE(TypeNetFormatImpression, Ident, NomDuFormat, GenreFormat, IdentFichierExterne, DateModification)
KS_TYPE_RECORD_DEFINIE(TypeNetModificationTraduction, Ident, ValeurDefaut, ValeurModifiee)
KS_TYPE_RECORD_DEFINIE(TypeNetMotifAbsence, Ident, Couleur, Libelle, EstParDefaut, EstJustifie, IdentLettreTypeEleve,
               IdentLettreTypeResponsable, IdentSMSTypeEleve, IdentSMSTypeResponsable)
KS_TYPE_RECORD_DEFINIE(TypeNetMotifAbsenceAvant10_0_1, Ident, Couleur, Libelle, EstParDefaut, EstJustifie, IdentLettreType,
               IdentSMSType)
KS_TYPE_RECORD_DEFINIE(TypeNetMotifAnnulation, Ident, Libelle, EstDefaut, LibelleProf, LibellePublic, LibelleSalle, CodeProf,
               CodePublic, CodeSalle)
KS_TYPE_RECORD_DEFINIE(TypeNetMotifAnnulationAvant12_0_0, Ident, Libelle, EstDefaut)

KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, LibelleAnnule, "ANNULÉ")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, CodeAnnule, "ANN.")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifAnnulationDefaut, "Annulation")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreCentreFormation, "Centre de formation")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreUniversite, "Université")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreLycee, "Lycée")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifNonConnu, "Motif non encore connu")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifExclusion, "Exclusion temporaire")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifMaladieCertificat, "Maladie avec certificat")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifMaladieSansCertificat, "Maladie sans certificat")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifTransport, "Problème de transport")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifFamille, "Raison familiale")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifRDVMedical, "RDV médical extérieur")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifRDVAdministratif, "RDV administratif")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifSansExcuses, "Sans excuses")

// --- lists of one text ------------------------------------------------------------------------

namespace {

// The column table of a list of one text: IDENT (not null but where
// AIdent says), the text column of ATaille characters, the primary key
// "PK_" + the table, a unique index on the text when AIndex is given; no
// export when ATable is nil.
template <class X, class N, auto MN, auto MX>
auto ColonnesListeUnTexte(const char* ATable, const char* AColonne, int32_t ATaille, TypeNulSQL ATexte,
                          const char* AIndex, TypeNulSQL AIdent = NonNul) {
  // A null ATable gives a description without SQL, as for URL. The column name and size are still
  // passed on below, so that call supplies "NOM" and 0 although nothing is exported.
  TTableSQL<> sql = ATable ? TableSQL(ATable) : SansSQL();
  // The chained result has to be assigned back to sql. A null AIndex skips the step: Assurance,
  // MotifCotisation and Mutuelle have a table but no index, so their schema does not refuse two
  // rows with the same text.
  if (AIndex) sql = sql.Index(AIndex, AColonne);
  // The empty first argument leaves the primary key to its default name, built from the table
  // name. AIdent is separate from ATexte because the two columns can differ: ActiviteEntreprise
  // has a NonNul ident and a NulPermis text.
  return ColonnesStockees<X, N>(sql, Ident<&N::Ident, &X::Ident>("", AIdent),
                                Copie<MN, MX>(SqlTexte(AColonne, ATaille, ATexte)));
}

}  // namespace

// Defines Colonnes() for one list and instantiates its descriptor base. The names are pasted:
// Assurance gives TNetAssurance, TypeAssurance and TypeNetAssurance, and Champ must be the field's
// name in both records. Colonnes() has a deduced return type, so its body must come before the
// explicit instantiation that uses it; for the same reason other source files cannot call it
// directly and rely on the instantiation made here.
#define KS_COLONNES_LISTE_UN_TEXTE(X, Champ, ...)                                                             \
  const auto& TNet##X::Colonnes() {                                                                         \
    static const auto colonnes =                                                                            \
        ColonnesListeUnTexte<Type##X, TypeNet##X, &TypeNet##X::Champ, &Type##X::Champ>(__VA_ARGS__);       \
    return colonnes;                                                                                        \
  }                                                                                                         \
  template class TNetXiKSColonnes<TNet##X, Type##X, TypeNet##X>;

// After the field name the arguments follow ColonnesListeUnTexte: table, column, size, null rule
// of the text, index, then optionally the null rule of IDENT. Here NOM holds 30 characters and may
// be null, while IDENT keeps the default NonNul. The names are part of the exported schema, so
// they are written out in full; GenreEtablissement, for one, has the index IX_KAL_LIBELLE, which
// does not follow its table's name.
KS_COLONNES_LISTE_UN_TEXTE(ActiviteEntreprise, Nom, "KAL_ACTIVITEENTREPRISE", "NOM", 30, NulPermis,
                           "IX_KAL_ACTIVITEENTREPRISE")
KS_COLONNES_LISTE_UN_TEXTE(Assurance, Nom, "KAL_ASSURANCE", "NOM", 80, NonNul, nullptr)
KS_COLONNES_LISTE_UN_TEXTE(FonctionDansEntreprise, Nom, "KAL_FONCTIONDANSENTREPRISE", "NOM", 30, NulPermis,
                           "IX_KAL_FONCTIONDANSENTREPRISE")
KS_COLONNES_LISTE_UN_TEXTE(GenreEtablissement, Libelle, "KAL_GENREETABLISSEMENT", "LIBELLE", 25, NulPermis,
                           "IX_KAL_LIBELLE")
KS_COLONNES_LISTE_UN_TEXTE(LienParente, Libelle, "KAL_LIENPARENTE", "LIBELLE", 50, NulPermis, "IX_KAL_LIENPARENTE")
KS_COLONNES_LISTE_UN_TEXTE(ModaliteAdmission, Libelle, "KAL_MODALITEADMISSION", "LIBELLE", 60, NonNul,
                           "IX_KAL_MODALITEADMISSION")
KS_COLONNES_LISTE_UN_TEXTE(MotifCotisation, Nom, "KAL_MOTIFCOTISATION", "NOM", 80, NonNul, nullptr)
KS_COLONNES_LISTE_UN_TEXTE(Mutuelle, Nom, "KAL_MUTUELLE", "NOM", 80, NonNul, nullptr)
KS_COLONNES_LISTE_UN_TEXTE(Profession, Libelle, "KAL_PROFESSION", "LIBELLE", 50, NulPermis, "IX_KAL_PROFESSION")
// The one IDENT of these lists without the not-null flag.
KS_COLONNES_LISTE_UN_TEXTE(Province, Nom, "KAL_PROVINCE", "NOM", 80, NulPermis, "IX_KAL_PROVINCE", NulPermis)
KS_COLONNES_LISTE_UN_TEXTE(Situation, Libelle, "KAL_SITUATION", "LIBELLE", 50, NulPermis, "IX_KAL_SITUATION")
KS_COLONNES_LISTE_UN_TEXTE(URL, Nom, nullptr, "NOM", 0, NulPermis, nullptr)

#undef KS_COLONNES_LISTE_UN_TEXTE

void TNetGenreEtablissementAvant11_0_0::ApresLectureArticle(const TypeNetGenreEtablissementAvant11_0_0& AAncien,
                                                     const TypeNetGenreEtablissement&, TypeGenreEtablissement& ARecord,
                                                     Ptr<IResultat>& AErreur) {
  // ChampsDifferents() names Libelle, so this hook has to supply it. The short string is converted
  // straight into the in-memory record, which is why the current stored record goes unnamed in the
  // signature. AErreur is handed on so that the conversion can report a bad length for this row.
  ARecord.Libelle = TexteChaineCourteStockee(AAncien.Libelle, AErreur);
}
// Ties the old layout to the current descriptor, TNetGenreEtablissement, which remains the single
// description of the columns.
template class TNetXiKSAncien<TNetGenreEtablissementAvant11_0_0, TNetGenreEtablissement,
                              TypeNetGenreEtablissementAvant11_0_0>;

// Same scheme as the kinds of establishment, with a short string of 60 characters instead of 25.
// The capacity comes from the type of AAncien.Libelle, so the body needs no number of its own.
void TNetModaliteAdmissionAvant11_0_0::ApresLectureArticle(const TypeNetModaliteAdmissionAvant11_0_0& AAncien,
                                                    const TypeNetModaliteAdmission&, TypeModaliteAdmission& ARecord,
                                                    Ptr<IResultat>& AErreur) {
  ARecord.Libelle = TexteChaineCourteStockee(AAncien.Libelle, AErreur);
}
template class TNetXiKSAncien<TNetModaliteAdmissionAvant11_0_0, TNetModaliteAdmission,
                              TypeNetModaliteAdmissionAvant11_0_0>;

// --- countries --------------------------------------------------------------------------------

const auto& TNetPays::Colonnes() {
  using N = TypeNetPays;
  using X = TypePays;
  // Name and nationality have an index each, not one on the pair. Since both are unique, two
  // countries with different names but the same NATIONALITE still clash in the exported table.
  // CODE has no index, so the schema accepts a repeated code.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PAYS").Index("IX_KAL_PAYS_NOM", "NOM").Index("IX_KAL_PAYS_NATIONALITE", "NATIONALITE"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Code, &X::Code>(SqlTexte("CODE", 3, NonNul)),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)),
      Copie<&N::Nationalite, &X::Nationalite>(SqlTexte("NATIONALITE", 30, NonNul)));
  return colonnes;
}
// Has to stay below Colonnes(), whose return type is known only once its body has been seen.
template class TNetXiKSColonnes<TNetPays, TypePays, TypeNetPays>;

// --- print formats ----------------------------------------------------------------------------

namespace {
// The stored kind is a Cardinal holding the ordinal: reading keeps its low byte.
TypeGenreFormatImpression GenreFormatLuLR(uint32_t AGenre) { return TypeGenreFormatImpression(uint8_t(AGenre & 0xFF)); }
// Writes the ordinal back widened to 32 bits. The round trip is exact for ordinals up to 255; a
// stored 258 (0x102) is read as 2 and would be written back as 2, so the upper bytes do not
// survive.
uint32_t GenreFormatEcritLR(TypeGenreFormatImpression AGenre) { return uint32_t(AGenre); }
}  // namespace

// Unlike the plain copies, two fields are translated here: the kind goes through the two functions
// above, and the external file goes through the table that XiFichierExterne gives.
const auto& TNetFormatImpression::Colonnes() {
  using N = TypeNetFormatImpression;
  using X = TypeFormatImpression;
  using enum TypeRegleReference;
  // The index covers the kind first and then the name, so the same NOMFORMAT may exist under two
  // kinds but not twice under one. The two RR_Obligatoire are the rules for the two directions,
  // reading and writing: a format without its external file is not an accepted state in either.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_FORMATIMPRESSION").Index("IX_KAL_FORMATIMPRESSION", "GENREFORMAT, NOMFORMAT"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::NomDuFormat, &X::NomDuFormat>(SqlTexte("NOMFORMAT", 50, NonNul)),
      Conversion<&N::GenreFormat, &X::GenreFormat, &GenreFormatLuLR, &GenreFormatEcritLR>(
          SqlCardinal("GENREFORMAT", NonNul)),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFICHIEREXTERNE"),
          Cle("FK_FORMATIMPRFICHIEREXTERNE", "TXiFichierExterne")),
      Copie<&N::DateModification, &X::DateModification>(SqlDate("DATEMODIFICATION")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetFormatImpression, TypeFormatImpression, TypeNetFormatImpression>;

// --- translation changes ----------------------------------------------------------------------

const auto& TNetModificationTraduction::Colonnes() {
  using N = TypeNetModificationTraduction;
  using X = TypeModificationTraduction;
  // The table name is part of the exported schema as spelled, so changing its letters would rename
  // the table for whoever reads the export. There is no index, hence the schema allows several
  // rows with the same default text.
  static const auto colonnes =
      ColonnesStockees<X, N>(TableSQL("KAL_MODIDFTRADUCTION"), Ident<&N::Ident, &X::Ident>(),
                             Copie<&N::ValeurDefaut, &X::ValeurDefaut>(SqlTexte("VALEURDEFAUT", 255)),
                             Copie<&N::ValeurModifiee, &X::ValeurModifiee>(SqlTexte("VALEURMODIFIEE", 255)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetModificationTraduction, TypeModificationTraduction, TypeNetModificationTraduction>;

// --- absence reasons --------------------------------------------------------------------------

const auto& TNetMotifAbsence::Colonnes() {
  using N = TypeNetMotifAbsence;
  using X = TypeMotifAbsence;
  using enum TypeRegleReference;
  // The names given to Cles must match, letter for letter, those given to the four Cle calls
  // below, and their order there is independent of the column order. Key names shorten RESPONSABLE
  // to RESP, while the column names keep the full word. The references are optional in both
  // directions, which lets a reason have no template; the adapter for the older layout depends on
  // this when it leaves the guardian's idents at 0.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MOTIFABSENCE")
          .Index("IX_KAL_MOTIFABSENCE", "LIBELLE")
          .Cles("FK_MOTIFABSENCESMSTYPEELEVE, FK_MOTIFABSENCELETTRETYPEELEVE, FK_MOTIFABSENCESMSTYPERESP, "
                "FK_MOTIFABSENCELETTRETYPERESP"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 255)),
      Copie<&N::EstParDefaut, &X::EstParDefaut>(SqlBooleen("ESTPARDEFAUT")),
      Copie<&N::EstJustifie, &X::EstJustifie>(SqlBooleen("ESTJUSTIFIE")),
      Reference<&N::IdentLettreTypeEleve, &X::LettreTypeEleve, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRETYPEELEVE"),
          Cle("FK_MOTIFABSENCELETTRETYPEELEVE", "TXiLettreType")),
      Reference<&N::IdentLettreTypeResponsable, &X::LettreTypeResponsable, &TBaseXiKS::XiLettreType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLETTRETYPERESPONSABLE"),
          Cle("FK_MOTIFABSENCELETTRETYPERESP", "TXiLettreType")),
      Reference<&N::IdentSMSTypeEleve, &X::SMSTypeEleve, &TBaseXiKS::XiSMSType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSMSTYPEELEVE"),
          Cle("FK_MOTIFABSENCESMSTYPEELEVE", "TXiSMSType")),
      Reference<&N::IdentSMSTypeResponsable, &X::SMSTypeResponsable, &TBaseXiKS::XiSMSType>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTSMSTYPERESPONSABLE"),
          Cle("FK_MOTIFABSENCESMSTYPERESP", "TXiSMSType")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMotifAbsence, TypeMotifAbsence, TypeNetMotifAbsence>;

// Names the current fields that have no field of the same name in the old record. This list,
// ChampsDifferents() in the class and the assignments in Completer() describe the same difference
// and must be changed together: a field named here but not assigned there would have no value
// taken from the old row.
QStringList TNetMotifAbsenceAvant10_0_1::ChampsCompletes() {
  return {QStringLiteral("IdentLettreTypeEleve"), QStringLiteral("IdentLettreTypeResponsable"),
          QStringLiteral("IdentSMSTypeEleve"), QStringLiteral("IdentSMSTypeResponsable")};
}

// Works on the stored record, not on the in-memory one as the ApresLectureArticle hooks do,
// because the values are still stored idents that the Reference columns of TNetMotifAbsence know
// how to handle. An old row with letter 12 and SMS 5 becomes student letter 12, student SMS 5,
// guardian 0 and 0.
void TNetMotifAbsenceAvant10_0_1::Completer(const TypeNetMotifAbsenceAvant10_0_1& AAncien,
                                            TypeNetMotifAbsence& ACourant, Ptr<IResultat>&) {
  ACourant.IdentLettreTypeEleve = AAncien.IdentLettreType;
  ACourant.IdentSMSTypeEleve = AAncien.IdentSMSType;
  // Zero stands for no template, which the optional references accept.
  ACourant.IdentLettreTypeResponsable = 0;
  ACourant.IdentSMSTypeResponsable = 0;
}
template class TNetXiKSAncien<TNetMotifAbsenceAvant10_0_1, TNetMotifAbsence, TypeNetMotifAbsenceAvant10_0_1>;

// --- cancellation reasons ---------------------------------------------------------------------

const auto& TNetMotifAnnulation::Colonnes() {
  using N = TypeNetMotifAnnulation;
  using X = TypeMotifAnnulation;
  // The primary key is named explicitly in capitals, since the table name is in mixed case and the
  // default is built from it. Field and column names differ for teachers: LibelleProf is stored in
  // LIBELLEENSEIGNANT and CodeProf in CODEENSEIGNANT. LIBELLE has no index here, so several
  // reasons may bear the same text; the manager of initial rows takes the first match.
  static const auto colonnes =
      ColonnesStockees<X, N>(TableSQL("KAL_MotifAnnulation"), Ident<&N::Ident, &X::Ident>("PK_KAL_MOTIFANNULATION"),
                             Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 255)),
                             Copie<&N::EstDefaut, &X::EstDefaut>(SqlBooleen("ESTDEFAUT")),
                             Copie<&N::LibelleProf, &X::LibelleProf>(SqlTexte("LIBELLEENSEIGNANT", 30)),
                             Copie<&N::LibellePublic, &X::LibellePublic>(SqlTexte("LIBELLEPUBLIC", 30)),
                             Copie<&N::LibelleSalle, &X::LibelleSalle>(SqlTexte("LIBELLESALLE", 30)),
                             Copie<&N::CodeProf, &X::CodeProf>(SqlTexte("CODEENSEIGNANT", 4)),
                             Copie<&N::CodePublic, &X::CodePublic>(SqlTexte("CODEPUBLIC", 4)),
                             Copie<&N::CodeSalle, &X::CodeSalle>(SqlTexte("CODESALLE", 4)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMotifAnnulation, TypeMotifAnnulation, TypeNetMotifAnnulation>;

// Nothing is needed from either stored record, so both are unnamed: the old layout has no labels
// or codes, and each old row gets the same two texts. They are set in the in-memory record only.
void TNetMotifAnnulationAvant12_0_0::ApresLectureArticle(const TypeNetMotifAnnulationAvant12_0_0&,
                                                  const TypeNetMotifAnnulation&, TypeMotifAnnulation& ARecord,
                                                  Ptr<IResultat>&) {
  const QString libelle = NetTableKS_ListesReference_RS_LibelleAnnule();
  const QString code = NetTableKS_ListesReference_RS_CodeAnnule();
  ARecord.LibelleProf = ARecord.LibellePublic = ARecord.LibelleSalle = libelle;
  // The code columns hold 4 characters and "ANN." fills them exactly, so a longer resource text
  // would no longer fit; the labels have room, with 6 characters out of 30.
  ARecord.CodeProf = ARecord.CodePublic = ARecord.CodeSalle = code;
}
template class TNetXiKSAncien<TNetMotifAnnulationAvant12_0_0, TNetMotifAnnulation, TypeNetMotifAnnulationAvant12_0_0>;

// --- initial rows -----------------------------------------------------------------------------

void TGestionnaireArticlesInitiauxGenreEtablissement::ApresArticlesInitiaux(int32_t ANombreAvant) {
  // ANombreAvant is the number of rows beforehand. Any row at all stops the creation, so a kind
  // the user deleted does not come back while others remain, whereas an emptied list is filled
  // again.
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiGenreEtablissement* table = BaseXiKS()->XiGenreEtablissement();
  const Ptr<IServiceGenreEtablissement> service = ServiceBase<IServiceGenreEtablissement>(BaseXiKS());
  // Without the table or the service nothing is created and no error is raised.
  if (!table || !service) return;
  for (const QString& libelle :
       {NetTableKS_ListesReference_RS_GenreCentreFormation(), NetTableKS_ListesReference_RS_GenreUniversite(),
        NetTableKS_ListesReference_RS_GenreLycee()}) {
    // The count was taken earlier, so the table is asked again for each text; 0 means that no row
    // has it.
    if (table->NumeroParLibelle(libelle) != 0) continue;
    uint32_t numero = 0;
    try {
      // Creation goes through the service, not directly into the table as the cancellation reasons
      // do for their updates. The number returned is not used. Only Exception and its subclasses
      // are caught; any other type would leave the method and the remaining texts would not be
      // tried.
      service->Creer(libelle, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

// Follows the same steps as the kinds of establishment, but each row also carries a colour and two
// flags, so a whole record is prepared and given to the service as a model.
void TGestionnaireArticlesInitiauxMotifAbsence::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiMotifAbsence* table = BaseXiKS()->XiMotifAbsence();
  const Ptr<IServiceMotifAbsence> service = ServiceBase<IServiceMotifAbsence>(BaseXiKS());
  if (!table || !service) return;
  // Exactly one row has EstParDefaut set, the first; a change to the list should keep that.
  // Colours are no key, since two of the unjustified reasons share 0x8080FF, and rows are
  // recognised by their text. The last two texts come from TXiMotifAbsence itself, so there is no
  // second copy here to keep in step with the table class.
  const struct {
    QString Libelle;
    TColor Couleur;
    bool EstJustifie;
    bool EstParDefaut;
  } motifs[] = {
      {NetTableKS_ListesReference_RS_MotifNonConnu(), 0xC0C0C0, false, true},
      {NetTableKS_ListesReference_RS_MotifExclusion(), 0x0000FF, true, false},
      {NetTableKS_ListesReference_RS_MotifMaladieCertificat(), 0x00FF00, true, false},
      {NetTableKS_ListesReference_RS_MotifMaladieSansCertificat(), 0x008000, true, false},
      {NetTableKS_ListesReference_RS_MotifTransport(), 0xFF0000, true, false},
      {NetTableKS_ListesReference_RS_MotifFamille(), 0x00FFFF, true, false},
      {NetTableKS_ListesReference_RS_MotifRDVMedical(), 0x408000, true, false},
      {NetTableKS_ListesReference_RS_MotifRDVAdministratif(), 0x0080FF, true, false},
      {NetTableKS_ListesReference_RS_MotifSansExcuses(), 0x8080FF, false, false},
      {TXiMotifAbsence::LibelleJustifie(), 0x80FF80, true, false},
      {TXiMotifAbsence::LibelleInjustifie(), 0x8080FF, false, false},
  };
  for (const auto& m : motifs) {
    bool existe = false;
    // Numeros() is asked again for each reason, so rows added by earlier turns can be seen too.
    // Once a match is found the short-circuit skips further reads. The comparison is exact: a text
    // that differs in case or accent counts as absent and the reason is created.
    for (uint32_t numero : table->Numeros()) existe = existe || table->Lire(numero).Libelle == m.Libelle;
    if (existe) continue;
    // From the table's blank record.
    TypeMotifAbsence motif{};
    // Four fields are set; the others, among them the template references, keep the value they
    // have in the blank record.
    motif.Libelle = m.Libelle;
    motif.Couleur = m.Couleur;
    motif.EstJustifie = m.EstJustifie;
    motif.EstParDefaut = m.EstParDefaut;
    uint32_t numero = 0;
    try {
      service->CreerSurModele(motif, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

// Brings the table to one default reason: surplus defaults are cleared, otherwise an existing row
// with the standard text is promoted, otherwise a row is created. It does not depend on the table
// being empty, so it also acts on bases that already have reasons. With AFlag true it returns
// before any change, on every path.
void TGestionnaireArticlesInitiauxMotifAnnulation::CreerArticlesInitiaux(bool AFlag) {
  if (!BaseXiKS()) return;
  TXiMotifAnnulation* table = BaseXiKS()->XiMotifAnnulation();
  if (!table) return;
  const bool ajoutPermis = !AFlag;
  // The numbers are gathered first so that the walk over Numeros() is finished before a row is
  // updated.
  std::vector<uint32_t> parDefaut;
  for (uint32_t numero : table->Numeros())
    if (bool(table->Lire(numero).EstDefaut)) parDefaut.push_back(numero);
  // With defaults 4, 7 and 9 in the order of Numeros(), 4 is kept and 7 and 9 are cleared. With a
  // single default the loop does not run and nothing is written.
  if (!parDefaut.empty()) {
    if (!ajoutPermis) return;
    // The first stays the default; the others are cleared in the table itself.
    for (std::size_t i = 1; i < parDefaut.size(); ++i) {
      // A copy of the whole record is changed in one field and written back, so the labels and
      // codes of the reason stay as they were.
      TypeMotifAnnulation motif = table->Lire(parDefaut[i]);
      motif.EstDefaut = false;
      table->MettreAJour(parDefaut[i], motif);
    }
    return;
  }
  if (!ajoutPermis) return;
  const QString libelle = NetTableKS_ListesReference_RS_MotifAnnulationDefaut();
  // No reason is the default at this point. Reusing a row that already has the standard text
  // avoids a second one beside it, which the schema would not prevent.
  for (uint32_t numero : table->Numeros()) {
    if (table->Lire(numero).Libelle != libelle) continue;
    TypeMotifAnnulation motif = table->Lire(numero);
    motif.EstDefaut = true;
    table->MettreAJour(numero, motif);
    // Leaves at the first match: it keeps a second row of the same text from becoming a default
    // too, and ends the walk right after the table was changed.
    return;
  }
  // The service is fetched only now because the corrections above write to the table directly and
  // work without it.
  const Ptr<IServiceMotifAnnulation> service = ServiceBase<IServiceMotifAnnulation>(BaseXiKS());
  if (!service) return;
  uint32_t numero = 0;
  try {
    // The true argument creates the row as the default, so no later update is needed.
    service->Creer(libelle, true, numero);
  } catch (const Exception&) {
    // The base then has no default reason; nothing else to do.
  }
}

// --- instanciators ----------------------------------------------------------------------------

// The table of ALigne with its older layouts, whose initial rows manager G
// the base declares.
template <class I, class D, class G>
TNetXi* InstancierListeAvecArticlesInitiaux(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is created first and returned in any case. If the base is not a TBaseXiKS the
  // cast gives null and the list simply has no manager. The manager is declared under the class of
  // the in-memory table, I::Table. The holder that Nouveau returns ends with the statement, so the
  // manager lives on only through a reference the base keeps for itself. ANetBase must not be
  // null, as it is dereferenced here.
  TNetXi* descripteur = InstancierTableKS<I, D>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(I::Table::Class(), Nouveau<G>(base).get());
  return descripteur;
}

// Each instanciator pairs its own class with the descriptor of the current layout and passes
// ALigne through unchanged. A new list needs such a pair, and the longer form with a manager only
// if it has initial rows.
TNetXi* TInstanciateurActiviteEntreprise::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurActiviteEntreprise, TNetActiviteEntreprise>(ANetBase, ALigne);
}
TNetXi* TInstanciateurAssurance::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurAssurance, TNetAssurance>(ANetBase, ALigne);
}
TNetXi* TInstanciateurFonctionDansEntreprise::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurFonctionDansEntreprise, TNetFonctionDansEntreprise>(ANetBase, ALigne);
}
TNetXi* TInstanciateurFormatImpression::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurFormatImpression, TNetFormatImpression>(ANetBase, ALigne);
}
// Uses the form with a manager, so the three kinds of establishment can be created in an empty
// list.
TNetXi* TInstanciateurGenreEtablissement::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierListeAvecArticlesInitiaux<TInstanciateurGenreEtablissement, TNetGenreEtablissement,
                                             TGestionnaireArticlesInitiauxGenreEtablissement>(ANetBase, ALigne);
}
TNetXi* TInstanciateurLienParente::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLienParente, TNetLienParente>(ANetBase, ALigne);
}
TNetXi* TInstanciateurModaliteAdmission::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModaliteAdmission, TNetModaliteAdmission>(ANetBase, ALigne);
}
TNetXi* TInstanciateurModificationTraduction::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModificationTraduction, TNetModificationTraduction>(ANetBase, ALigne);
}
// The manager declared here overrides CreerArticlesInitiaux, not ApresArticlesInitiaux as the
// other two do, so it receives no row count and inspects the table itself.
TNetXi* TInstanciateurMotifAnnulation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierListeAvecArticlesInitiaux<TInstanciateurMotifAnnulation, TNetMotifAnnulation,
                                             TGestionnaireArticlesInitiauxMotifAnnulation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurMotifCotisation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurMotifCotisation, TNetMotifCotisation>(ANetBase, ALigne);
}
TNetXi* TInstanciateurMutuelle::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurMutuelle, TNetMutuelle>(ANetBase, ALigne);
}
TNetXi* TInstanciateurPays::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPays, TNetPays>(ANetBase, ALigne);
}
TNetXi* TInstanciateurProfession::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurProfession, TNetProfession>(ANetBase, ALigne);
}
TNetXi* TInstanciateurProvince::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurProvince, TNetProvince>(ANetBase, ALigne);
}
TNetXi* TInstanciateurSituation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurSituation, TNetSituation>(ANetBase, ALigne);
}
// The descriptor is the current one; its manager supplies the absence reasons of an empty list.
TNetXi* TInstanciateurMotifAbsence::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierListeAvecArticlesInitiaux<TInstanciateurMotifAbsence, TNetMotifAbsence,
                                             TGestionnaireArticlesInitiauxMotifAbsence>(ANetBase, ALigne);
}
// Goes through the same call as the exported lists; the absence of SQL is settled in the column
// table of TNetURL, not here.
TNetXi* TInstanciateurURL::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurURL, TNetURL>(ANetBase, ALigne);
}

// Completes the KS_CLASSE_DECLAREE of the three managers in the header; a further manager declared
// that way needs its own line here.
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxGenreEtablissement)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxMotifAbsence)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxMotifAnnulation)

}  // namespace ks
