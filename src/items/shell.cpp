#include "items/shell.hpp"

#include "frame/refs.hpp"

namespace velto {

void Shell::shellcorpse() {
    if (rt::Instance* c = rt::create(cls::enemy_dead, x, y + 16)) c->sprite = sprite.get();
    destroy();
}

namespace {
void shell_fields(rt::ClassBuilder<Shell>& c) {
    c.field("thrownow", &Shell::thrownow);
    c.field("harmvelto", &Shell::harmvelto);
    c.field("bam", &Shell::bam);
    c.field("spinny", &Shell::spinny);
    c.field("hitpoint", &Shell::hitpoint);
    c.on_user(Shell::shellcorpse_event, &Shell::shellcorpse);
}
rt::Registration<Shell> reg_shell("shell", "holdparent", shell_fields);
rt::Registration<Shell> reg_shell_cave("shell_cave", "holdparent", shell_fields);
}  // namespace
}  // namespace velto
