// Whether a user may change a protected course. A course whose Protection
// is not AccesLibre may be changed only by an administrator of the current
// data server, by the user whose local copy owns it, and by the users and
// user groups a protection row of the course grants (for a child, the rows
// of its father). Users and groups are named by their local copies; the
// users base beside the planning says who administers the server and which
// group a user has on it, through the base's connected-user holder (tests
// give their own).
//
// Threads: the main thread, like the base.
#pragma once

#include <cstdint>

namespace ks {

class TBaseXiKS;
struct TypeAdministre;

// The course exists, is protected, and the connected user (his local copy,
// 0 when he has none) may not change it. The course cursor is put back.
bool CoursProtegeContreUtilisateurCourant(TBaseXiKS& ABaseXi, uint32_t ANumeroCours);
// The user of local copy ANumeroCopieUtilisateur may not change the course,
// which must exist (EExceptionArticleInexistant otherwise). The course
// cursor is put back.
bool CoursInaccessibleAUtilisateur(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroCopieUtilisateur);
// Whether AAdministre may change the current course, by the first rule
// that applies: no one (number 0) may not; an open course is open to all;
// an administrator of the current data server may; the owner may; a row
// of the course (of its father for a child) granting AAdministre does; a
// user whose group on the current data server is granted does; no one else.
// The course and protection cursors are put back.
bool AccesCoursAutorise(TBaseXiKS& ABaseXi, const TypeAdministre& AAdministre);

}  // namespace ks
